// AudioData: one sound of "Data/Audio.json".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <typename Row>
class JsonRow;

struct AudioData {
  AudioData() = default;
  explicit AudioData(const JsonRow<AudioData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 4> kColumns = {"AUDIO_INDEX", "AUDIO_BG", "AUDIO_GAME",
                                                               "AUDIO_PATH"};
  uint16_t Key() const { return AUDIO_INDEX; }

  uint16_t AUDIO_INDEX = 0;
  bool AUDIO_BG = false;    // background music (an .mp3) rather than an effect (an .ogg)
  bool AUDIO_GAME = false;  // kept as read; nothing in the game uses it
  std::string AUDIO_PATH;   // "Sound/" + the file's stem + ".mp3" or ".ogg"
};
