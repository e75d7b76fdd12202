// SocialFixture: the ranking and friends panels headless — the shipped tables and layouts, a
// fresh profile in a temporary writable directory, a fixed clock, a scripted social plug-in and
// the service layer's requests caught before they reach the wire, so that a test answers them as
// the server would (through the service's own reply handlers). A player's finger and eyes: tap a
// widget, read a text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/ScreenProbe.h"
#include "support/ScriptedSocialPlugin.h"
#include "support/game/ServiceTestSupport.h"

class UIFriend;
class UIRanking;
namespace vx::ui {
class ListView;
}  // namespace vx::ui

namespace socialtest {

// A board reply row: key, name, role id, value.
struct Row {
  int key;
  std::string name;
  int role;
  int64_t value;
};

class SocialFixture : public servicetest::ServiceFixture {
 protected:
  SocialFixture();
  ~SocialFixture() override;

  // Builds a panel as its building does: on the stage, hidden, under its index.
  UIRanking* AddRanking();
  UIFriend* AddFriend();
  void Step(int frames = 1) { driver_.Step(frames); }
  // Press and release at the centre of the widget named `name` under `root`.
  void Tap(vx::Node* root, const std::string& name);
  // The requests of one service id sent since the last call; the others stay.
  int TakeSent(int sid);
  // The server answers the world board of matches won (0) or coins won (1) with these rows.
  void AnswerBoard(int board, const std::vector<Row>& rows);
  // The social network answers the friend list, then the server the friends' numbers.
  void AnswerFriends(const std::string& graphJson, const std::string& serverRows);
  // The player is linked to a social account under this name.
  void LinkAs(const std::string& name);
  // The texts of each list item's widgets `names`, joined by '|'.
  static std::vector<std::string> RowTexts(vx::ui::ListView* list, const std::vector<const char*>& names);

  vxtest::ScriptedSocialPlugin* social = nullptr;
  vx::Scene* scene = nullptr;
};

}  // namespace socialtest
