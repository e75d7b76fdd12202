// Application: the single instance pointer.
#include "Engine/platform/Application.h"

#include "Engine/base/Log.h"

namespace vx {

namespace {
// Holds the newest Application: a later one takes the pointer over, and destroying the replaced
// one leaves it alone, since only the current holder clears it.
Application* instance = nullptr;
}

Application::Application() {
  if (instance != nullptr) EngineLog(LogPriority::kWarn, "Application: a second instance replaces the first");
  instance = this;
}

Application::~Application() {
  if (instance == this) instance = nullptr;
}

Application* Application::GetInstance() {
  return instance;
}

}  // namespace vx
