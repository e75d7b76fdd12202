// MyConsoleMgr: an empty singleton kept beside the diagnostics; no behaviour.
#pragma once

#include "Base/Singletonable.h"

class MyConsoleMgr : public Singletonable {};
