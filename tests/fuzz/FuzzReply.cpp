// Fuzz target of reply handling. The first byte chooses how the rest is used:
//   0: as a reply body, through the service manager's one entry point for reply bytes;
//   1: as reply text, compressed first, so the fuzzer also reaches the envelope checks;
//   2: as the parameter of a verified reply, handed to the handler of the service id and
//      result the next three bytes pick, so every handler and the profile writes behind it
//      see arbitrary JSON.
// The network is off, so nothing is ever sent; the save files go to a scratch directory.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyNoticeMgr.h"
#include "Service/APIType.h"
#include "Service/GzipCodec.h"
#include "Service/MyServiceMgr.h"

namespace {

constexpr int kServices[] = {eSIDCreateAccount,
                             eSIDLogin,
                             eSIDGetFBID,
                             eSIDLinkFromServer,
                             eSIDLinkFromLocal,
                             eSIDLinkFromNew,
                             eSIDRefreshFromServer,
                             eSIDUpdateOwnRoles,
                             eSIDSetRole,
                             eSIDUpdateSkills,
                             eSIDFarmMoney,
                             eSIDUpdateMoney,
                             eSIDStartGame,
                             eSIDEndGame,
                             eSIDSetFriendNumber,
                             eSIDSetRanked,
                             eSIDWinGamesBoard,
                             eSIDWinMoneyBoard,
                             eSIDGetEnemy,
                             eSIDGetFriend,
                             eSIDSetMission,
                             eSIDPublish,
                             10999};
constexpr int kResults[] = {1, 2, 112, 0, -1, 3};

MyServiceMgr* Setup() {
  vx::LogSink::Get().SetConsole(false);
  std::string scratch = (std::filesystem::temp_directory_path() / "vx-fuzz-reply-XXXXXX").string();
  if (mkdtemp(scratch.data()) != nullptr) vx::FileUtils::Get().SetWritablePath(scratch + "/");
  vx::Settings::Get().LoadText(
      R"({"network":false,"checkAddendFirst":7919,"checkAddendSecond":104729,"checkModulus":1000003})",
      "fuzz", vx::Settings::Layer::kDefaults);
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  role->InitData();
  role->Create();
  return MySingleton<MyServiceMgr>::GetInstance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MyServiceMgr* service = Setup();
  static GzipCodec codec;
  if (size == 0) return 0;
  const unsigned char* rest = data + 1;
  const size_t restSize = size - 1;
  for (int uid = 1; uid <= 4; ++uid) service->AddWaitUID(uid);
  switch (data[0] % 3) {
    case 0:
      service->HandleReplyBytes(rest, restSize);
      break;
    case 1: {
      std::vector<unsigned char> body(restSize + restSize / 2 + 64);
      size_t bodySize = 0;
      if (codec.Compress(reinterpret_cast<const char*>(rest), restSize, body.data(), body.size(), bodySize))
        service->HandleReplyBytes(body.data(), bodySize);
      break;
    }
    default:
      if (restSize >= 2) {
        const int sid = kServices[rest[0] % std::size(kServices)];
        const int result = kResults[rest[1] % std::size(kResults)];
        service->_ResponseHandle(sid, result,
                                 std::string(reinterpret_cast<const char*>(rest + 2), restSize - 2));
      }
      break;
  }
  // The handlers' posted work and the outcomes they deliver, as the next frames would run them.
  for (int frame = 0; frame < 3; ++frame) vx::Director::Get().GetScheduler().Update(0);
  while (!service->GetWaitList().empty()) service->RemoveWaitUID(service->GetWaitList().front());
  service->EndGame(0, 0, 0, 0);  // keeps the opponent list from growing run after run
  MySingleton<MyNoticeMgr>::GetInstance()->ClearAllCommonNotice();
  return 0;
}
