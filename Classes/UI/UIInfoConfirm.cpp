// UIInfoConfirm.
#include "UI/UIInfoConfirm.h"

#include "Base/MySingleton.h"
#include "Data/MyNotifyDataMgr.h"
#include "PreMgr/MyNoticeMgr.h"

namespace UIInfoConfirm {

// Pushes a notice built from the row for type and the caller's texts. Ask returns no answer, so
// the purchase goes on through the yes action, moved in with all it captured.
void Ask(int type, const std::string& title, const std::string& text, NoticeData::Action yes) {
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(type);
  NoticeData notice;
  notice.type_ = row->NotifyType;
  notice.showType_ = row->NotifyShowType;
  notice.title_ = title;
  notice.description_ = text;
  notice.yesAction_ = std::move(yes);
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}

}  // namespace UIInfoConfirm
