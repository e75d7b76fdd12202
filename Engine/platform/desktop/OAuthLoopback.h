// OAuthLoopback: the one-shot listener a native app's sign-in redirects to. It listens on
// 127.0.0.1 at a port the system picks, on a thread of its own, until one request to
// "/callback" brings back the expected state, or until its time runs out. Any other request (a
// wrong state, another path) is answered 400 or 404 and the listener keeps waiting, so a stray
// or forged redirect can neither finish nor spoil the sign-in. What arrived is never logged:
// the query holds the authorisation code.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "Engine/net/UrlForm.h"

namespace vx {

class OAuthLoopback {
 public:
  static constexpr const char* kPath = "/callback";
  static constexpr size_t kMaxRequestBytes = 8192;
  static constexpr size_t kMaxClients = 8;  // connections read at once

  struct Result {
    bool timedOut = false;
    UrlForm::Fields query;  // of the accepted redirect
  };
  // Called once, on the listener's thread, before the browser gets its answer.
  using Done = std::function<void(const Result&)>;

  OAuthLoopback() = default;
  ~OAuthLoopback();
  OAuthLoopback(const OAuthLoopback&) = delete;
  OAuthLoopback& operator=(const OAuthLoopback&) = delete;

  // Opens the listening socket and starts waiting; false (and a log line) when it cannot.
  bool Start(std::string expectedState, int timeoutMs, Done done);
  // Stops waiting without calling Done; idempotent.
  void Stop();
  int Port() const { return port_; }
  // "http://127.0.0.1:PORT/callback"
  std::string RedirectUri() const;

 private:
  void Run(int timeoutMs);
  // Answers one request; true when it brought the expected redirect.
  bool Serve(int client, const std::string& head);

  std::string state_;
  Done done_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace vx
