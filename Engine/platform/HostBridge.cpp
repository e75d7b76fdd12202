// HostBridge: the current host and the typed calls.
#include "Engine/platform/HostBridge.h"

#include "Engine/platform/desktop/DesktopHost.h"

namespace vx {

// Forwards calls by name to one replaceable backend and narrows the loosely typed answers. The
// typed helpers all go through CallStatic, so an absent backend and an unknown method look the
// same to them: an empty optional. CallBool and CallString then also check the type held before
// reading it.
HostBridge& HostBridge::Get() {
  static HostBridge instance;
  return instance;
}

HostBridge::HostBridge() : backend_(std::make_unique<DesktopHost>()) {}

// Takes ownership and destroys the previous backend, so a pointer got earlier from GetBackend
// dangles. Null is accepted: CallStatic then answers nothing.
void HostBridge::SetBackend(std::unique_ptr<HostBackend> backend) {
  backend_ = std::move(backend);
}

std::optional<HostValue> HostBridge::CallStatic(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<HostValue>& args) {
  if (!backend_) return std::nullopt;
  return backend_->CallStatic(className, method, signature, args);
}

void HostBridge::CallVoid(const std::string& className, const std::string& method,
                          const std::string& signature, const std::vector<HostValue>& args) {
  CallStatic(className, method, signature, args);
}

bool HostBridge::CallBool(const std::string& className, const std::string& method,
                          const std::string& signature, bool fallback) {
  const std::optional<HostValue> result = CallStatic(className, method, signature);
  // No conversion between types: an int32_t 1 is not a bool here and gives the fallback.
  if (!result || !std::holds_alternative<bool>(*result)) return fallback;
  return std::get<bool>(*result);
}

std::optional<std::string> HostBridge::CallString(const std::string& className, const std::string& method,
                                                  const std::string& signature) {
  const std::optional<HostValue> result = CallStatic(className, method, signature);
  if (!result || !std::holds_alternative<std::string>(*result)) return std::nullopt;
  return std::get<std::string>(*result);
}

}  // namespace vx
