// Helpers of the service tests: stand-in panels that record the commands they get, the
// requests the service would send, the network switch and a fixed clock.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Base/UIBase.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Node.h"
#include "Keep/KeepClock.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyServiceMgr.h"
#include "support/game/KeepTestSupport.h"

namespace servicetest {

// Records every command; a command with a bool argument records it as "name:true/false".
class PanelStub : public UIBase {
 public:
  std::vector<std::string> commands;
  bool RunUI(UIRunType type, void* arg1, void* arg2) override {
    (void)arg2;
    std::string entry = std::to_string(static_cast<int>(type));
    if (type == eUIRunStartGameResult || type == eUIRunFBLinkState || type == eUIRunShowFriend)
      entry += *static_cast<bool*>(arg1) ? ":true" : ":false";
    commands.push_back(entry);
    return true;
  }
};

struct Request {
  int sid;
  std::string parameter;
};

// Seconds since the epoch of a local time.
inline int64_t LocalTime(int year, int month, int day, int hour) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t));
}

class ServiceFixture : public keeptest::KeepFixture {
 protected:
  static constexpr int kPanels[] = {eUITop, eUILevel, eUISkill, eUIInfo, eUIFriend, eUIRanking};

  ServiceFixture() {
    KeepClock::SetSource([this] { return now; });
    SetNetwork(false);
    service->EndGame(0, 0, 0, 0);  // the opponent list outlives a test; empty it
    Deliver();
    FreshProfile();
    for (int index : kPanels) {
      panels[index] = vx::CreateNode<PanelStub>();
      MySingleton<MyUIMgr>::GetInstance()->RegisterUI(index, panels[index].get());
    }
    service->SetRequestObserver([this](int sid, const std::string& parameter) {
      sent.push_back({sid, parameter});
    });
    TakeNotices();
  }
  ~ServiceFixture() override {
    Deliver();
    service->SetRequestObserver(nullptr);
    for (int index : kPanels) MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(index);
    role->Destroy();
    KeepClock::SetSource(nullptr);
    vx::Settings::Get().Set("network", "false");
    Notices()->ShowCommonNotice(true);
  }

  // A first-run profile: the saved file is removed and the profile starts over.
  void FreshProfile() {
    std::filesystem::remove(Path(MyRoleKeep::kFileName));
    role->InitData();
    role->Create();
  }
  static void SetNetwork(bool on) { vx::Settings::Get().Set("network", on ? "true" : "false"); }
  void Link() {
    role->SetAccountID("acc-1");
    role->SetFacebookID("fb-obj");
  }
  // Runs the outcomes waiting for the game thread.
  void Deliver() { vx::Director::Get().GetScheduler().Update(0); }
  std::vector<std::string>& Commands(int index) { return panels[index]->commands; }
  // The texts of the queued notices as "type:text"; the queue is emptied.
  std::vector<std::string> NoticeTexts() {
    std::vector<std::string> out;
    for (const NoticeData& n : TakeNotices()) out.push_back(std::to_string(n.type_) + ":" + n.description_);
    return out;
  }

  int64_t now = LocalTime(2026, 6, 15, 12);
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  std::map<int, vx::RefPtr<PanelStub>> panels;
  std::vector<Request> sent;
};

}  // namespace servicetest
