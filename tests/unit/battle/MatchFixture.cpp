// MatchFixture.
#include "unit/battle/MatchFixture.h"

#include <filesystem>

#include "Base/MySingleton.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/audio/null/NullAudioBackend.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/Text.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/BattleScene.h"
#include "Scene/WaitScene.h"
#include "UI/UIGame.h"
#include "UI/UILevel.h"
#include "UI/UIMatch.h"
#include "UI/UIResult.h"

namespace {
// Drives a headless match the way a player would: it runs the home scene, sends touches through
// the driver and finds the nodes and panels that a test looks at. Lookups go through the scene and
// UI managers on each call, so they follow scene changes, and they give null when nothing of the
// wanted type is there. Sounds are read from the call log of the null audio backend, and reading
// it also empties it.
vx::NullAudioBackend* Audio() {
  return dynamic_cast<vx::NullAudioBackend*>(vx::AudioEngine::GetBackend());
}
}  // namespace

MatchFixture::MatchFixture(const std::string& tables) : dir_(true), setup_(tables) {
  // Setup may have logged calls already; dropping them makes a test's first TakeSounds start from
  // an empty log.
  TakeSounds();
}

MatchFixture::~MatchFixture() = default;

void MatchFixture::OpenHome() {
  // Set before the scene is created, so the flag is in place whenever the scene reads it.
  WaitScene::SetShowStagesOnEnter(true);
  vx::Director::Get().RunWithScene(WaitScene::CreateScene());
  driver_.Step(2);
}

void MatchFixture::Tap(vx::Node* widget) {
  // A failed ASSERT leaves just this function; the calling test runs on.
  ASSERT_NE(widget, nullptr);
  const vx::Size size = widget->GetContentSize();
  // The centre is taken in the widget's own space and then converted: a 100 x 40 widget is touched
  // at its local (50, 20).
  driver_.Tap(widget->ConvertToWorldSpace(vx::Vec2(size.width / 2, size.height / 2)));
  driver_.Step(1);
}

void MatchFixture::TouchSide(bool left) {
  const vx::Vec2 point(left ? 160 : 480, 400);
  driver_.TouchBegin(3, point);
  // One step between down and up lets a frame see the side held.
  driver_.Step(1);
  driver_.TouchEnd(3, point);
}

vx::Node* MatchFixture::Find(vx::Node* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  return root->GetName() == name ? root : root->FindChildRecursive(name);
}

std::string MatchFixture::TextOf(vx::Node* root, const std::string& name) {
  auto* text = dynamic_cast<vx::ui::Text*>(Find(root, name));
  // A missing node yields a readable marker such as "<no text Coins>", so a failed comparison
  // names the node.
  return text != nullptr ? text->GetString() : "<no text " + name + ">";
}

BattleScene* MatchFixture::Battle() const {
  return dynamic_cast<BattleScene*>(MySingleton<MySceneMgr>::GetInstance()->GetChange().node);
}
UILevel* MatchFixture::Level() const {
  return dynamic_cast<UILevel*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUILevel));
}
UIMatch* MatchFixture::Match() const {
  return dynamic_cast<UIMatch*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIMatch));
}
UIResult* MatchFixture::Result() const {
  return dynamic_cast<UIResult*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIResult));
}
UIGame* MatchFixture::Game() const {
  return dynamic_cast<UIGame*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIGame));
}

std::vector<std::string> MatchFixture::TakeSounds() {
  std::vector<std::string> out;
  vx::NullAudioBackend* audio = Audio();
  if (audio == nullptr) return out;
  // Plays alone are reported, by bare file name: "Sound/Click.ogg" becomes "Click".
  for (const vx::AudioCall& call : audio->Calls())
    if (call.kind == vx::AudioCallKind::kPlay)
      out.push_back(std::filesystem::path(call.path).stem().string());
  audio->ClearCalls();
  return out;
}
