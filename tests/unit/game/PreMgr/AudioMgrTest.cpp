// MyAudioMgr against the null audio backend: what a player would hear after each sequence of
// calls, with volumes changed the way the game changes them (through the settings record).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/audio/null/NullAudioBackend.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MySceneMgr.h"

namespace {

using vx::AudioCallKind;

// The fixture runs a real audio manager on a backend that only records, so tests can compare the
// sounds now live with the play calls made. Volume changes go through the settings record, whose
// change event reaches the manager. Setup order matters: the engine comes first, then both volumes
// are set to 1, then the manager is created. Longer sequences have tests of their own, while short
// ones are rows of a table run by one parameterised test.
class AudioMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
    // Changing a volume saves the settings, so a writable directory must exist before the first
    // change.
    vx::FileUtils::Get().SetWritablePath(::testing::TempDir() + "audio-mgr/");
    vx::FileUtils::CreateDirectory(vx::FileUtils::Get().GetWritablePath());
    ASSERT_TRUE(vx::AudioEngine::Init(vx::AudioBackendKind::kNull));
    // The cast gives null for any other backend, and the check after it then ends the setup.
    null_ = dynamic_cast<vx::NullAudioBackend*>(vx::AudioEngine::GetBackend());
    ASSERT_NE(null_, nullptr);
    set_ = MySingleton<MySetKeep>::GetInstance();
    // The settings record is shared between tests and may still hold the volumes of the previous
    // one.
    set_->SetMusicVolume(1.0f);
    set_->SetEffectVolume(1.0f);
    mgr_ = std::make_unique<MyAudioMgr>();
    mgr_->Create();
  }
  void TearDown() override {
    // The manager goes first, while the engine it plays through still exists. If setup stopped
    // early it is null and the reset does nothing.
    mgr_.reset();
    vx::AudioEngine::Shutdown();
  }

  // What is audible, one "File loop|once volume" text per sound in the order they started.
  std::vector<std::string> Heard() const {
    std::vector<std::string> out;
    for (const auto& [id, sound] : null_->Live()) {
      // A paused sound is still live in the backend but cannot be heard.
      if (sound.paused) continue;
      // With no slash in the path, find_last_of gives npos, and adding 1 wraps to 0, so the whole
      // path is kept.
      const std::string file = sound.path.substr(sound.path.find_last_of('/') + 1);
      char volume[16];
      // Two decimals hide float rounding, so 0.8f compares as "0.80".
      std::snprintf(volume, sizeof volume, "%.2f", static_cast<double>(sound.volume));
      out.push_back(file + (sound.loop ? " loop " : " once ") + volume);
    }
    return out;
  }
  // Counts play calls, including those whose sound has since stopped. This tells a restart, which
  // adds a call, from a volume change on a running sound, which does not.
  size_t Plays() const {
    size_t n = 0;
    for (const auto& call : null_->Calls()) n += call.kind == AudioCallKind::kPlay ? 1 : 0;
    return n;
  }
  // Gives the id of the first live sound whose path ends in this name, or -1 if there is none.
  int LiveIdOf(const std::string& file) const {
    for (const auto& [id, sound] : null_->Live())
      if (sound.path.ends_with(file)) return id;
    return -1;
  }
  void ChangeScene(int32_t phase) {
    SceneChangeData change{phase, eSceneWait, eSceneBattle, nullptr};
    vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kSceneChange, &change);
  }

  vx::NullAudioBackend* null_ = nullptr;
  MySetKeep* set_ = nullptr;
  std::unique_ptr<MyAudioMgr> mgr_;
};

TEST_F(AudioMgrTest, MutedMusicPlaysNothingAndRaisingTheVolumeStartsTheRememberedTrack) {
  set_->SetMusicVolume(0.0f);
  // The manager notes the wanted track even though it makes no play call while muted.
  mgr_->PlayBG(1);
  EXPECT_EQ(Plays(), 0u);

  set_->SetMusicVolume(0.5f);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"HomeBgm.mp3 loop 0.50"}));

  // Muting again stops the track; raising restarts it as a new sound from the beginning.
  const int first = LiveIdOf("HomeBgm.mp3");
  set_->SetMusicVolume(0.0f);
  EXPECT_TRUE(null_->Live().empty());
  set_->SetMusicVolume(0.8f);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"HomeBgm.mp3 loop 0.80"}));
  // A new id proves that the track was played again and not merely turned up.
  EXPECT_NE(LiveIdOf("HomeBgm.mp3"), first);
}

TEST_F(AudioMgrTest, SceneChangeSilencesEverythingEvenTheSameTrack) {
  mgr_->PlayBG(1);
  mgr_->PlayEffect(4, false);
  mgr_->PlayEffect(3, true);

  ChangeScene(1);  // entering the stage changes nothing
  EXPECT_EQ(Heard().size(), 3u);

  ChangeScene(0);
  EXPECT_TRUE(null_->Live().empty());
  // Nothing is remembered: raising a volume afterwards brings nothing back.
  set_->SetMusicVolume(0.0f);
  // Each volume goes to 0 and back because setting an unchanged volume announces nothing, and the
  // manager would not be put to the test.
  set_->SetMusicVolume(1.0f);
  set_->SetEffectVolume(0.0f);
  set_->SetEffectVolume(1.0f);
  EXPECT_TRUE(null_->Live().empty());

  // Asking for the same track number must start it again, so the manager may not still regard it
  // as playing.
  mgr_->PlayBG(1);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"HomeBgm.mp3 loop 1.00"}));
}

TEST_F(AudioMgrTest, BackgroundPausesAllAndForegroundResumesTheSameSounds) {
  mgr_->PlayBG(2);
  mgr_->PlayEffect(7, false);
  // This is a copy of the live sounds, so it keeps the ids from before the pause.
  const auto before = null_->Live();
  mgr_->PauseAll();
  EXPECT_TRUE(Heard().empty());
  mgr_->ResumeAll();
  EXPECT_EQ(Heard().size(), 2u);
  // The same id means the sound was resumed, not started anew.
  EXPECT_EQ(null_->Live().begin()->first, before.begin()->first);
}

// Each case runs a few calls from a fresh manager (both volumes 1) and lists what is audible.
struct Case {
  // Also becomes part of the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(MyAudioMgr&, MySetKeep&)> run;
  // In the order the sounds started, since the comparison is by position.
  std::vector<std::string> heard;
  size_t plays;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class AudioMgrRules : public AudioMgrTest, public ::testing::WithParamInterface<Case> {};

TEST_P(AudioMgrRules, HeardAfterTheCalls) {
  GetParam().run(*mgr_, *set_);
  EXPECT_EQ(Heard(), GetParam().heard);
  EXPECT_EQ(Plays(), GetParam().plays);
}

const Case kCases[] = {
    {"LoopedEffectTwicePlaysOneLoop",
     [](MyAudioMgr& m, MySetKeep&) {
       m.PlayEffect(3, true);
       m.PlayEffect(3, true);
     },
     {"FarmCoins.ogg loop 1.00"},
     1},
    {"MutedEffectsAreNotPlayedAtAll",
     [](MyAudioMgr& m, MySetKeep& s) {
       s.SetEffectVolume(0.0f);
       m.PlayEffect(4, false);
     },
     {},
     0},
    {"LoopWantedWhileMutedStartsWhenRaised",
     [](MyAudioMgr& m, MySetKeep& s) {
       s.SetEffectVolume(0.0f);
       m.PlayEffect(3, true);
       // Two requests while muted are remembered as one loop, so raising the volume makes a single
       // play call.
       m.PlayEffect(3, true);
       s.SetEffectVolume(0.25f);
     },
     {"FarmCoins.ogg loop 0.25"},
     1},
    {"EffectVolumeRetunesLoopsButNotOneShots",
     [](MyAudioMgr& m, MySetKeep& s) {
       m.PlayEffect(3, true);
       m.PlayEffect(4, false);
       // The loop drops to 0.30 while the click keeps the volume it started with. Two play calls
       // show that the loop was not restarted.
       s.SetEffectVolume(0.3f);
     },
     {"FarmCoins.ogg loop 0.30", "Click.ogg once 1.00"},
     2},
    {"MutingEffectsStopsLoopsAndRaisingRestartsThem",
     [](MyAudioMgr& m, MySetKeep& s) {
       m.PlayEffect(3, true);
       s.SetEffectVolume(0.0f);
       // The second play call is this restart; muting stopped the first loop for good.
       s.SetEffectVolume(0.6f);
     },
     {"FarmCoins.ogg loop 0.60"},
     2},
    {"RemovedLoopIsNotRestartedByAVolumeChange",
     [](MyAudioMgr& m, MySetKeep& s) {
       m.PlayEffect(3, true);
       m.RemoveLoopEffect(3);
       // Removing a loop that is already gone has no effect.
       m.RemoveLoopEffect(3);
       s.SetEffectVolume(0.0f);
       s.SetEffectVolume(1.0f);
     },
     {},
     1},
    {"MusicVolumeChangeRetunesTheTrack",
     [](MyAudioMgr& m, MySetKeep& s) {
       m.PlayBG(1);
       // One play call in total: the running track is turned down, not restarted.
       s.SetMusicVolume(0.4f);
     },
     {"HomeBgm.mp3 loop 0.40"},
     1},
    {"NewTrackReplacesTheOldOne",
     [](MyAudioMgr& m, MySetKeep&) {
       m.PlayBG(1);
       m.PlayBG(15);
     },
     {"ResultBgm.mp3 loop 1.00"},
     2},
    {"RemovedTrackIsForgotten",
     [](MyAudioMgr& m, MySetKeep& s) {
       m.PlayBG(1);
       m.RemoveBG();
       s.SetMusicVolume(0.0f);
       s.SetMusicVolume(1.0f);
     },
     {},
     1},
    {"RemoveAllEffectKeepsOnlyTheMusic",
     [](MyAudioMgr& m, MySetKeep& s) {
       m.PlayBG(1);
       m.PlayEffect(4, false);
       m.PlayEffect(3, true);
       // Three play calls, one for each sound above, show that the music ran on and was not
       // started again.
       m.RemoveAllEffect();
       s.SetEffectVolume(0.5f);  // the forgotten loop does not come back
     },
     {"HomeBgm.mp3 loop 1.00"},
     3},
    {"RemoveAllEffectWithoutMusicSilencesEverything",
     [](MyAudioMgr& m, MySetKeep&) {
       m.PlayEffect(4, false);
       m.RemoveAllEffect();
     },
     {},
     1},
    {"UnknownNumbersPlayNothing",
     [](MyAudioMgr& m, MySetKeep& s) {
       m.PlayBG(999);
       m.PlayEffect(999, false);
       m.PlayEffect(999, true);
       // An unknown loop number must not be remembered either, or this change could try to start
       // it.
       s.SetEffectVolume(0.5f);
       s.SetMusicVolume(0.5f);
     },
     {},
     0},
};

INSTANTIATE_TEST_SUITE_P(Rules, AudioMgrRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST_F(AudioMgrTest, ResumeAfterRemoveAllEffectDoesNotBringBackForgottenLoops) {
  mgr_->PlayBG(1);
  mgr_->PlayEffect(3, true);
  mgr_->RemoveAllEffect();
  // Pausing and resuming must act on the live sounds alone and not revive the loop removed above.
  mgr_->PauseAll();
  mgr_->ResumeAll();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"HomeBgm.mp3 loop 1.00"}));
}

}  // namespace
