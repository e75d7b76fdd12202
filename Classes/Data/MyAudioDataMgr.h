// MyAudioDataMgr: the sounds of "Data/Audio.json" by sound number.
#pragma once

#include <cstdint>

#include "Data/AudioData.h"
#include "Data/TableDataMgr.h"

class MyAudioDataMgr : public TableDataMgr<uint16_t, AudioData> {
 public:
  static constexpr const char* kPath = "Data/Audio.json";

  MyAudioDataMgr() { InitData(); }
  void InitData();
};
