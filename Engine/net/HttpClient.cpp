// The HTTP client's worker loop and the hand-over of completions to the game thread.
#include "Engine/net/HttpClient.h"

#include "Engine/net/curl/CurlHttpBackend.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"

namespace vx {

HttpClient& HttpClient::Get() {
  // Built after the director (which is never destroyed), so its completions always have a
  // scheduler to go to; destroyed at exit, which stops the worker.
  static HttpClient client(Director::Get().GetScheduler());
  return client;
}

HttpClient::HttpClient(Scheduler& scheduler, std::unique_ptr<HttpBackend> backend)
    : scheduler_(scheduler), backend_(backend ? std::move(backend) : std::make_unique<CurlHttpBackend>()) {
  worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  Shutdown();
}

void HttpClient::SetOptions(const HttpOptions& options) {
  std::lock_guard<std::mutex> lock(mutex_);
  options_ = options;
}

HttpOptions HttpClient::GetOptions() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return options_;
}

void HttpClient::Send(HttpRequest request) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(request));
  }
  wake_.notify_one();
}

size_t HttpClient::PendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + inTransfer_;
}

void HttpClient::Shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_ && !worker_.joinable()) return;
    stopping_ = true;
    queue_.clear();
  }
  backend_->Abort();
  wake_.notify_all();
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void HttpClient::Run() {
  for (;;) {
    HttpRequest request;
    HttpOptions options;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      request = std::move(queue_.front());
      queue_.pop_front();
      options = options_;
      ++inTransfer_;
    }
    HttpResponse response = backend_->Perform(request, options);
    Complete(request, std::move(response));
  }
}

void HttpClient::Complete(HttpRequest& request, HttpResponse response) {
  std::lock_guard<std::mutex> lock(mutex_);
  --inTransfer_;
  // Nothing is posted once shutting down: the owner of the completion may be going away.
  if (stopping_ || !request.completion) return;
  scheduler_.PerformFunctionInGameThread([completion = std::move(request.completion),
                                          owner = std::move(request.owner), hasOwner = request.hasOwner,
                                          reply = std::move(response)] {
    if (!hasOwner) {
      completion(reply);
      return;
    }
    if (const std::shared_ptr<const void> alive = owner.lock()) completion(reply);
  });
}

}  // namespace vx
