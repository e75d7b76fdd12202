// HomeFixture: the home screen's panels headless — the shipped tables (or a folder of tables
// ahead of them), a fresh profile in a temporary writable directory, null audio, a fixed clock
// and recorded outside links — plus a host scene that stands in for the home scene's delegate
// role, and what a player's finger and eyes do: tap a widget, read a text.
#pragma once

#include <string>
#include <vector>

#include "Engine/scene/Scene.h"
#include "UI/UITopDelegate.h"
#include "UI/UIWaitDelegate.h"
#include "support/ScreenProbe.h"
#include "support/game/KeepTestSupport.h"

class UITop;
class UIWait;

namespace hometest {

// Records what the panels ask of their scene.
class HostLayer : public vx::Layer, public UIWaitDelegate, public UITopDelegate {
 public:
  std::vector<std::string> calls;
  void onRankingClick() override { calls.push_back("ranking"); }
  void onLevelClick() override { calls.push_back("level"); }
  void onInfoClick() override { calls.push_back("info"); }
  void onFriendClick() override { calls.push_back("friend"); }
  void onSkillClick() override { calls.push_back("skill"); }
  void onNewbieClick() override { calls.push_back("newbie"); }
};

class HomeFixture : public keeptest::KeepFixture {
 protected:
  explicit HomeFixture(const std::string& tables = "");
  ~HomeFixture() override;

  // Runs an empty host scene and steps into it.
  void RunHost();
  // Builds the panel, adds it to the host and registers it under its index.
  UIWait* AddWait();
  UITop* AddTop();
  void Step(int frames = 1) { driver_.Step(frames); }
  void StepSeconds(float seconds) { driver_.StepSeconds(seconds); }
  // Press and release at a widget's centre through the touch path.
  void Tap(vx::Node* widget);
  void SetCoins(int64_t coins);

  // The texts of the queued notices as "type:title:text"; the queue is emptied.
  static std::vector<std::string> NoticeTexts();

  HostLayer* host = nullptr;
  std::vector<std::string> opened;  // links handed to the browser
  int64_t now;
};

}  // namespace hometest
