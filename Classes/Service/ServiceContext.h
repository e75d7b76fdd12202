// ServiceContext: what every domain file of the service manager reaches for — the profile, the
// per-run global data, the UI manager — and the server's "Result" values and the reply-parse
// error lines the reply handlers share.
#pragma once

#include <string>

#include "Base/MySingleton.h"
#include "Base/UIBase.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/ServiceReplyParser.h"

namespace service {

// "Result" values of a reply.
constexpr int kResultOk = 1;
constexpr int kResultLater = 2;          // "try later": dropped without an outcome
constexpr int kResultNoFBProfile = 112;  // the look-up found no server profile

inline MyRoleKeep* Role() {
  return MySingleton<MyRoleKeep>::GetInstance();
}
inline MyGlobalDataMgr* Global() {
  return MySingleton<MyGlobalDataMgr>::GetInstance();
}
inline MyUIMgr* UI() {
  return MySingleton<MyUIMgr>::GetInstance();
}
// A panel command given with true or false passes a pointer to one bool.
inline void RunUIFlag(int index, UIRunType type, bool flag) {
  UI()->RunUI(index, type, &flag);
}

// "MyServiceMgr::<handler> parse fail, <parameter>".
void ParseError(const char* handler, const std::string& parameter);
// A list reply that is not an array takes the list calls' own line; any other fault ParseError.
void RowsError(ServiceReplyParser::Status status, const char* handler, const std::string& parameter);

}  // namespace service
