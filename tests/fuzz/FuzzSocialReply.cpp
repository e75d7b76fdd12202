// Fuzz target of the social network's replies: any bytes as the friend list, the invitable
// friends and the player's own record, through the social manager's reply entry. The network is
// off, so the account and friend calls they lead to are answered locally; the save file goes to
// a scratch directory. The friend store is emptied after every input so it cannot grow.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "Service/MyFBMgr.h"

namespace {

constexpr const char* kTags[] = {MyFBMgr::kTagGetFriends, MyFBMgr::kTagInviteWithID, MyFBMgr::kTagMyInfo};

MyFBMgr* Setup() {
  vx::LogSink::Get().SetConsole(false);
  std::string scratch = (std::filesystem::temp_directory_path() / "vx-fuzz-social-XXXXXX").string();
  if (mkdtemp(scratch.data()) != nullptr) vx::FileUtils::Get().SetWritablePath(scratch + "/");
  vx::Settings::Get().LoadText(R"({"network":false})", "fuzz", vx::Settings::Layer::kDefaults);
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  role->InitData();
  role->Create();
  MyFBMgr* fb = MySingleton<MyFBMgr>::GetInstance();
  fb->Create();
  return fb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MyFBMgr* fb = Setup();
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  fb->SetCreateAccountMode((data[0] & 4) != 0);
  fb->onAPI(kTags[data[0] % std::size(kTags)], text);
  std::map<std::string, FriendData> friends;
  MyFBMgr::ReadFBFriendDataFromJson(text, friends);
  for (int frame = 0; frame < 2; ++frame) vx::Director::Get().GetScheduler().Update(0);
  MySingleton<MyNoticeMgr>::GetInstance()->ClearAllCommonNotice();
  // Friends without a match played are every friend here: the store starts empty each time.
  MySingleton<MyGlobalDataMgr>::GetInstance()->RemoveNoParseFriendData();
  return 0;
}
