// The SDL2_mixer backend on SDL's dummy driver: real decoding of the shipped Ogg and MP3
// files, ids, and the mixer's own view of what plays and what is paused.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/assets/FileUtils.h"
#include "Engine/audio/AudioEngine.h"
#include "support/LogCapture.h"

namespace {

using vx::AudioEngine;

// Runs the engine on the real mixer with SDL's dummy driver, so files are truly decoded but no
// sound device is needed. Sounds are started and stopped through AudioEngine, and the results are
// read straight from SDL_mixer, whose state is global to the process. SDL_mixer counts effect
// channels and the music stream apart, so the tests check both sides.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before Init, because SDL picks its driver when audio opens. The final 1
    // overwrites a value left by the environment or another test.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT, VX_TEST_FIXTURES "/audio"});
    ASSERT_TRUE(AudioEngine::Init(vx::AudioBackendKind::kSdlMixer));
  }
  void TearDown() override { AudioEngine::Shutdown(); }
};

// Whether the player hears anything is one log line, with what was opened or why nothing was.
TEST(AudioEngineInit, OneLineSaysWhetherSoundPlays) {
  struct Case {
    const char* driver;
    vx::AudioBackendKind kind;
    bool opens;
    // Just the start is compared, since the text after "SDL audio: " is SDL's own reason and may
    // differ between systems.
    const char* line;  // how the line starts
  };
  const Case cases[] = {
      {"dummy", vx::AudioBackendKind::kSdlMixer, true,
       "AudioEngine::Init sound on: SDL2_mixer on driver dummy, 44100 Hz, 2 channels"},
      {"no-such-driver", vx::AudioBackendKind::kSdlMixer, false,
       "AudioEngine::Init sound off, no audio output: SDL audio: "},
      {"dummy", vx::AudioBackendKind::kNull, true, "AudioEngine::Init sound off: the null backend"},
  };
  for (const Case& c : cases) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    LogCapture log;
    // The null backend counts as opened although it is silent.
    EXPECT_EQ(AudioEngine::Init(c.kind), c.opens) << c.driver;
    ASSERT_EQ(log.Lines().size(), 1u) << c.driver;
    // rfind from position 0 can match nowhere but at the start, which makes it a prefix test.
    EXPECT_EQ(log.Lines()[0].rfind(c.line, 0), 0u) << log.Lines()[0];
    // Runs after a failed Init as well, so each row starts from a closed engine.
    AudioEngine::Shutdown();
  }
}

TEST_F(SdlAudioBackendTest, PlaysShippedOggAndMp3) {
  const int effect = AudioEngine::Play2d("Sound/Click.ogg", true, 1.0f);
  const int music = AudioEngine::Play2d("Sound/HomeBgm.mp3", true, 0.5f);
  ASSERT_GE(effect, 0);
  ASSERT_GE(music, 0);
  EXPECT_NE(effect, music);
  // -1 asks for the number of busy channels. Music is not among them, so 1 is the Ogg effect
  // alone.
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // -1 reads the volume without changing it; 0.5 of the mixer's 128 is 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

  AudioEngine::Stop(effect);
  EXPECT_EQ(Mix_Playing(-1), 0);
  AudioEngine::Stop(music);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioBackendTest, MissingOrUndecodableFilesGiveInvalidId) {
  // The Broken files exist but do not decode, so they fail later than the missing ones, and must
  // still leave no channel or music playing.
  for (const char* path : {"Sound/NoSuchSound.ogg", "", "Sound/Broken.ogg", "Sound/Broken.mp3"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(AudioEngine::Play2d(path, false, 1.0f), AudioEngine::kInvalidAudioId);
  }
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioBackendTest, PauseAllButMusicThenResume) {
  const int music = AudioEngine::Play2d("Sound/BattleBgm.mp3", true, 1.0f);
  const int loopA = AudioEngine::Play2d("Sound/Click.ogg", true, 1.0f);
  const int loopB = AudioEngine::Play2d("Sound/Win.ogg", true, 1.0f);
  ASSERT_GE(music, 0);
  ASSERT_GE(loopA, 0);
  ASSERT_GE(loopB, 0);

  AudioEngine::PauseAllExcept(music);
  // The count of paused channels: both loops, while the music runs on.
  EXPECT_EQ(Mix_Paused(-1), 2);
  EXPECT_EQ(Mix_PausedMusic(), 0);

  AudioEngine::PauseAll();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  AudioEngine::ResumeAll();
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  // Mix_Playing counts paused channels too, so this shows that both effects survived the pause;
  // the zero above shows that they run again.
  EXPECT_EQ(Mix_Playing(-1), 2);

  AudioEngine::StopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioBackendTest, MoreEffectsThanFirstChannelsAllPlayAndStaleIdsDoNothing) {
  // SDL_mixer starts with 8 channels, so 40 looping sounds force the backend to get more. They
  // loop so that none ends and frees its channel during the test.
  constexpr int kCount = 40;
  int ids[kCount];
  for (int& id : ids) {
    id = AudioEngine::Play2d("Sound/Click.ogg", true, 1.0f);
    ASSERT_GE(id, 0);
  }
  EXPECT_EQ(Mix_Playing(-1), kCount);

  AudioEngine::Stop(ids[0]);
  // The freed channel goes to a new sound; the old id must not reach it.
  const int fresh = AudioEngine::Play2d("Sound/Win.ogg", true, 1.0f);
  ASSERT_GE(fresh, 0);
  AudioEngine::Stop(ids[0]);
  AudioEngine::SetVolume(ids[0], 0.0f);
  // Still 40: stopping the first sound made it 39, the fresh one filled the gap, and the second
  // Stop of the old id took nothing away.
  EXPECT_EQ(Mix_Playing(-1), kCount);
  AudioEngine::Stop(fresh);
  EXPECT_EQ(Mix_Playing(-1), kCount - 1);
}

}  // namespace
