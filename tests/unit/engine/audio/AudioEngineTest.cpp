// AudioEngine against the null backend: which paths play, ids, volumes, and the pause rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/assets/FileUtils.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/audio/null/NullAudioBackend.h"

namespace {

using vx::AudioEngine;

// Plays sounds through the static AudioEngine and reads the outcome from the null backend, which
// records calls and keeps the state of live sounds by id. Each test starts with Init, which must
// come before the backend pointer is fetched, and ends with Shutdown. Checks compare what the
// engine was asked for with what reached the backend, so clamping and refusals made by the engine
// itself become visible.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT, VX_TEST_FIXTURES "/audio"});
    ASSERT_TRUE(AudioEngine::Init(vx::AudioBackendKind::kNull));
    null_ = dynamic_cast<vx::NullAudioBackend*>(AudioEngine::GetBackend());
    ASSERT_NE(null_, nullptr);
  }
  void TearDown() override { AudioEngine::Shutdown(); }

  // An id that the backend does not know counts as not paused.
  bool Paused(int id) const { return null_->Find(id) != nullptr && null_->Find(id)->paused; }

  vx::NullAudioBackend* null_ = nullptr;
};

TEST_F(AudioEngineTest, RefusedPathsGiveInvalidIdAndReachNoBackend) {
  // An empty name, a missing file, a directory and a path that climbs out of the content.
  for (const char* path : {"", "Sound/NoSuchSound.ogg", "Sound", "../content/Sound/Click.ogg"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(AudioEngine::Play2d(path, false, 1.0f), AudioEngine::kInvalidAudioId);
  }
  // The engine refuses these before the backend hears of them.
  EXPECT_TRUE(null_->Calls().empty());
}

TEST_F(AudioEngineTest, PlayGivesDistinctIdsAndPassesTheFoundFile) {
  const int a = AudioEngine::Play2d("Sound/Click.ogg", false, 0.5f);
  const int b = AudioEngine::Play2d("Sound/Click.ogg", true, 0.5f);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  // The same file played twice is two sounds, each with its own id and loop flag.
  EXPECT_NE(a, b);
  ASSERT_NE(null_->Find(b), nullptr);
  // The backend gets the resolved full path, not the short name given to Play2d.
  EXPECT_EQ(null_->Find(b)->path, vx::FileUtils::Get().FullPath("Sound/Click.ogg"));
  EXPECT_TRUE(null_->Find(b)->loop);
  EXPECT_FALSE(null_->Find(a)->loop);
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
  struct Case {
    float given;
    float expected;
  };
  // NaN compares false with everything, so a plain pair of range checks would let it through; it
  // has to end as 0.
  for (const Case& c : {Case{0.25f, 0.25f}, Case{-1.0f, 0.0f}, Case{7.0f, 1.0f}, Case{std::nanf(""), 0.0f}}) {
    SCOPED_TRACE(c.given);
    const int id = AudioEngine::Play2d("Sound/Click.ogg", false, c.given);
    ASSERT_GE(id, 0);
    EXPECT_EQ(null_->Find(id)->volume, c.expected);
    // Moving to 0.5 first makes the next call do real work: for 7.0 the volume goes 1.0, 0.5, 1.0,
    // so a SetVolume that did nothing would be caught.
    AudioEngine::SetVolume(id, 0.5f);
    AudioEngine::SetVolume(id, c.given);
    EXPECT_EQ(null_->Find(id)->volume, c.expected);
  }
}

TEST_F(AudioEngineTest, PauseAllButOneThenResumeAllAndStop) {
  const int music = AudioEngine::Play2d("Sound/HomeBgm.mp3", true, 1.0f);
  const int loop = AudioEngine::Play2d("Sound/Click.ogg", true, 1.0f);
  const int once = AudioEngine::Play2d("Sound/Win.ogg", false, 1.0f);

  AudioEngine::PauseAllExcept(music);
  EXPECT_FALSE(Paused(music));
  EXPECT_TRUE(Paused(loop));
  EXPECT_TRUE(Paused(once));

  // Two sounds are already paused here; PauseAll adds the music, and one ResumeAll brings back all
  // three.
  AudioEngine::PauseAll();
  EXPECT_TRUE(Paused(music));
  AudioEngine::ResumeAll();
  EXPECT_EQ(null_->AudiblePaths().size(), 3u);

  AudioEngine::Stop(loop);
  EXPECT_EQ(null_->Find(loop), nullptr);
  AudioEngine::StopAll();
  EXPECT_TRUE(null_->Live().empty());
}

TEST_F(AudioEngineTest, InvalidIdsAndAClosedEngineAreHarmless) {
  AudioEngine::Stop(AudioEngine::kInvalidAudioId);
  AudioEngine::SetVolume(AudioEngine::kInvalidAudioId, 1.0f);
  // The invalid id is stopped in the engine, so no call is logged.
  EXPECT_TRUE(null_->Calls().empty());

  // From here null_ must not be used. TearDown shuts down once more, so a second Shutdown has to
  // be harmless too.
  AudioEngine::Shutdown();
  EXPECT_EQ(AudioEngine::GetBackend(), nullptr);
  EXPECT_EQ(AudioEngine::Play2d("Sound/Click.ogg", false, 1.0f), AudioEngine::kInvalidAudioId);
  AudioEngine::PauseAll();
  AudioEngine::ResumeAll();
  AudioEngine::PauseAllExcept(0);
  AudioEngine::StopAll();
}

TEST_F(AudioEngineTest, LazyInitKeepsTheChosenBackend) {
  EXPECT_TRUE(AudioEngine::LazyInit());
  // The same pointer means that the running backend was kept and not replaced by a default one.
  EXPECT_EQ(AudioEngine::GetBackend(), null_);
}

}  // namespace
