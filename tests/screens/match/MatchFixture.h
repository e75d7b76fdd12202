// MatchFixture: the game headless from the home scene on — content tables, a fresh profile in a
// temporary writable directory, the panels' managers, null audio, the network switched on and
// a stand-in for the game server's opponent answer — plus what a player's finger and eyes do:
// tap a widget, read a text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/scene/Node.h"
#include "support/ScreenProbe.h"
#include "support/TempDir.h"
#include "support/game/CoreFixture.h"
#include "support/game/MatchSetup.h"

class BattleScene;
class UILevel;
class UIMatch;
class UIResult;
class UIGame;

class MatchFixture : public CoreFixture {
 protected:
  // `tables`: a folder of Data/ tables searched ahead of the shipped content ("" for none).
  explicit MatchFixture(const std::string& tables = "");
  ~MatchFixture() override;

  // Runs the home scene (with the stage list open) and steps into it.
  void OpenHome();
  void Step(int frames = 1) { driver_.Step(frames); }
  void StepSeconds(float seconds) { driver_.StepSeconds(seconds); }
  // Steps until `done` holds or `seconds` of game time pass; false when it never held.
  template <typename F>
  bool StepUntil(F done, float seconds = 120) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      driver_.Step(1);
    }
    return done();
  }
  // Press and release at a widget's centre through the touch path.
  void Tap(vx::Node* widget);
  // A finger down and up on the left or right half of the screen.
  void TouchSide(bool left);
  static void SetCoins(int64_t coins) { MatchSetup::SetCoins(coins); }

  BattleScene* Battle() const;
  UILevel* Level() const;
  UIMatch* Match() const;
  UIResult* Result() const;
  UIGame* Game() const;

 private:
  TempDir dir_;

 protected:
  MatchSetup setup_;
  // The opponents the stand-in server answers with (name, level, role, score bonus).
  std::vector<MatchSetup::Opponent>& opponents_ = setup_.opponents_;
};
