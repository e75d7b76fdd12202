// Reading a sound row; the stored path is built from the stem and the music flag.
#include "Data/AudioData.h"

#include "Data/JsonRow.h"

AudioData::AudioData(const JsonRow<AudioData>& row)
    : AUDIO_INDEX(static_cast<uint16_t>(row.Int<"AUDIO_INDEX">())),
      AUDIO_BG(row.Number<"AUDIO_BG">() > 0),
      AUDIO_GAME(row.Number<"AUDIO_GAME">() > 0),
      AUDIO_PATH("Sound/" + row.String<"AUDIO_PATH">() + (AUDIO_BG ? ".mp3" : ".ogg")) {}
