// GalleryFixture: the player's page and the skill building headless — content tables (with an
// optional folder of tables ahead of them), a fresh profile in a temporary writable directory,
// null audio and a scene holding the message box — plus a player's finger and eyes: tap a
// widget, answer the message box, read a text, hear the sounds, see the calls sent.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/scene/Node.h"
#include "support/ScreenProbe.h"
#include "support/TempDir.h"
#include "support/game/CoreFixture.h"
#include "support/game/MatchSetup.h"

class UIInfo;
class UISkill;
class UINotify;
namespace vx {
class Scene;
}

class GalleryFixture : public CoreFixture {
 protected:
  explicit GalleryFixture(const std::string& tables = "");
  ~GalleryFixture() override;

  // Builds the panel as the home scene does (registered under its index, hidden) and shows it.
  UIInfo* OpenInfo();
  UISkill* OpenSkill();

  void Step(int frames = 1) { driver_.Step(frames); }
  void StepSeconds(float seconds) { driver_.StepSeconds(seconds); }
  // Press and release at a widget's centre through the touch path.
  void Tap(vx::Node* widget);
  // The open message box: its title, or "" when none is shown.
  std::string NoticeTitle() const;
  std::string NoticeText() const;
  // Releases the yes button of the open message box and lets it close.
  void Confirm();

  // Service ids handed to the wire since the last call (a linked profile reports its calls).
  std::vector<int> TakeRequests();

  vx::Scene* scene_ = nullptr;
  UINotify* notify_ = nullptr;

 private:
  TempDir dir_;

 protected:
  MatchSetup setup_;

 private:
  std::vector<int> requests_;
};
