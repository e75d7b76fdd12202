// HttpClient: sends GET and POST requests on one worker thread, many at a time (one at a time
// per lane, see HttpRequest::lane), and runs each completion on the game thread through the scheduler's
// run-on-game-thread queue. Shutting down aborts the transfers in progress and drops the queued ones, so exit
// never waits for a silent server.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Engine/net/HttpBackend.h"
#include "Engine/net/HttpOptions.h"
#include "Engine/net/HttpRequest.h"

namespace vx {

class Scheduler;

class HttpClient {
 public:
  // The process-wide client; completions go to the director's scheduler.
  static HttpClient& Get();

  // `backend` null: the libcurl backend.
  explicit HttpClient(Scheduler& scheduler, std::unique_ptr<HttpBackend> backend = nullptr);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Applies to requests that start after the call.
  void SetOptions(const HttpOptions& options);
  HttpOptions GetOptions() const;

  // Queues the request; its completion runs later on the game thread, never inside Send.
  // After Shutdown requests are dropped without a completion.
  void Send(HttpRequest request);

  // Requests queued or in transfer (their completions may still be waiting on the game thread).
  size_t PendingCount() const;

  // Stops the worker and waits for it; idempotent.
  void Shutdown();

 private:
  static constexpr int kPollMs = 100;

  void Run();
  void Complete(HttpRequest& request, HttpResponse response);

  Scheduler& scheduler_;
  std::unique_ptr<HttpBackend> backend_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<HttpRequest> queue_;
  HttpOptions options_;
  size_t inTransfer_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace vx
