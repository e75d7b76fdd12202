// The HTTP client's worker loop and the hand-over of completions to the game thread.
#include "Engine/net/HttpClient.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/base/Log.h"
#include "Engine/net/curl/CurlHttpBackend.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"

namespace vx {

namespace {

// The address as the log may show it: scheme, host, port and path. User names, passwords, the
// query and the fragment are left out, as any of them can carry a secret.
std::string LoggedUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
  const size_t at = url.rfind('@', hostEnd);
  const size_t kept = at != std::string::npos && at >= hostStart ? at + 1 : hostStart;
  const size_t pathEnd = std::min(url.find_first_of("?#", hostEnd), url.size());
  return url.substr(0, hostStart) + url.substr(kept, pathEnd - kept);
}

}  // namespace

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
  if (request.progress) {
    // The backend reports on the worker thread; the caller hears on the game thread.
    request.progress = [this, progress = std::move(request.progress), owner = request.owner,
                        hasOwner = request.hasOwner](uint64_t received) {
      scheduler_.PerformFunctionInGameThread([progress, owner, hasOwner, received] {
        if (!hasOwner || owner.lock() != nullptr) progress(received);
      });
    };
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(request));
  }
  wake_.notify_one();
  backend_->Wake();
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
  wake_.notify_all();
  backend_->Wake();
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void HttpClient::Run() {
  std::map<uint64_t, HttpRequest> active;
  std::set<std::string> busyLanes;  // lanes with a request in transfer
  uint64_t nextId = 1;
  auto startable = [&](const HttpRequest& request) {
    return request.lane.empty() || busyLanes.count(request.lane) == 0;
  };
  for (;;) {
    std::vector<std::pair<uint64_t, HttpOptions>> started;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Sleep only when nothing is in transfer; otherwise the backend's poll is the wait.
      wake_.wait(lock, [&] {
        return stopping_ || !active.empty() || std::any_of(queue_.begin(), queue_.end(), startable);
      });
      if (stopping_) break;
      for (auto it = queue_.begin(); it != queue_.end();) {
        if (!startable(*it)) {
          ++it;  // waits for its lane, keeping its place
          continue;
        }
        if (!it->lane.empty()) busyLanes.insert(it->lane);
        const uint64_t id = nextId++;
        active.emplace(id, std::move(*it));
        it = queue_.erase(it);
        started.emplace_back(id, options_);
        ++inTransfer_;
      }
    }
    for (const auto& [id, options] : started) backend_->Add(id, active.at(id), options);
    backend_->Poll(kPollMs, [&](uint64_t id, HttpResponse response) {
      auto it = active.find(id);
      if (it == active.end()) return;
      if (!it->second.lane.empty()) busyLanes.erase(it->second.lane);
      Complete(it->second, std::move(response));
      active.erase(it);
    });
  }
  backend_->AbortAll();
}

void HttpClient::Complete(HttpRequest& request, HttpResponse response) {
  std::lock_guard<std::mutex> lock(mutex_);
  --inTransfer_;
  // Nothing is posted once shutting down: the owner of the completion may be going away.
  if (stopping_ || (!request.completion && response.succeeded)) return;
  // A failure is logged on the game thread (the log is not shared with this worker), whether
  // or not anyone still waits for the answer; never with the body, which may hold secrets.
  std::string logUrl = response.succeeded ? std::string() : LoggedUrl(request.url);
  scheduler_.PerformFunctionInGameThread([completion = std::move(request.completion),
                                          owner = std::move(request.owner), hasOwner = request.hasOwner,
                                          post = request.method == HttpRequest::Method::kPost,
                                          failedUrl = std::move(logUrl), reply = std::move(response)] {
    if (!reply.succeeded) {
      EngineLog(LogPriority::kWarn, "HttpClient %s %s failed: %s", post ? "POST" : "GET", failedUrl.c_str(),
                reply.error.empty() ? "no reason given" : reply.error.c_str());
    }
    if (!completion) return;
    if (!hasOwner) {
      completion(reply);
      return;
    }
    if (const std::shared_ptr<const void> alive = owner.lock()) completion(reply);
  });
}

}  // namespace vx
