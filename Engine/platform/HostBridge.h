// HostBridge: calls into the application host — the program around the game that knows about
// the network, advertisements and the app version. A method is found by class name, method
// name and signature (the host's own type notation, e.g. "()Z"); a method the host does not
// have makes the call do nothing. Backends: desktop (answers from the settings), and on the
// phone the Java host.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vx {

// An argument or result: nothing, a bool, a 32-bit or 64-bit integer, or text.
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string>;

class HostBackend {
 public:
  virtual ~HostBackend() = default;
  // The method's result, or nothing when the host has no such method.
  virtual std::optional<HostValue> CallStatic(const std::string& className, const std::string& method,
                                              const std::string& signature,
                                              const std::vector<HostValue>& args) = 0;
};

class HostBridge {
 public:
  // The current host; the desktop host until another one is set.
  static HostBridge& Get();

  void SetBackend(std::unique_ptr<HostBackend> backend);
  HostBackend* GetBackend() const { return backend_.get(); }

  std::optional<HostValue> CallStatic(const std::string& className, const std::string& method,
                                      const std::string& signature, const std::vector<HostValue>& args = {});
  // Typed helpers: the fallback when the method is missing or answers another type.
  void CallVoid(const std::string& className, const std::string& method, const std::string& signature,
                const std::vector<HostValue>& args = {});
  bool CallBool(const std::string& className, const std::string& method, const std::string& signature,
                bool fallback);
  std::optional<std::string> CallString(const std::string& className, const std::string& method,
                                        const std::string& signature);

 private:
  HostBridge();
  std::unique_ptr<HostBackend> backend_;
};

}  // namespace vx
