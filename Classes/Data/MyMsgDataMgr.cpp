// Loading the UI texts.
#include "Data/MyMsgDataMgr.h"

void MyMsgDataMgr::InitData() {
  LoadRows(kPath);
}
