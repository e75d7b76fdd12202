// Loading the sound table.
#include "Data/MyAudioDataMgr.h"

void MyAudioDataMgr::InitData() {
  LoadRows(kPath);
}
