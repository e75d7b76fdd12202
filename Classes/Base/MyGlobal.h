// MyGlobal: an empty singleton created and destroyed with the core managers.
#pragma once

#include "Base/Singletonable.h"

class MyGlobal : public Singletonable {};
