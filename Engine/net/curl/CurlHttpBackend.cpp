// libcurl transfers for the HTTP client (see the header for the rules every transfer keeps).
#include "Engine/net/curl/CurlHttpBackend.h"

#include <curl/curl.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vx {

struct CurlHttpBackend::Transfer {
  uint64_t id = 0;
  HttpResponse response;
  std::vector<unsigned char> body;  // the POST body must outlive the transfer
  size_t limit = 0;
  bool tooLarge = false;
  HttpRequest::Progress progress;  // called on the worker thread
  size_t reported = 0;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() { curl_slist_free_all(headers); }
};

namespace {

constexpr size_t kProgressStep = size_t{64} * 1024;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<CurlHttpBackend::Transfer*>(user);
  const size_t bytes = size * count;
  std::vector<unsigned char>& body = transfer->response.body;
  if (bytes > transfer->limit - body.size()) {
    transfer->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  body.insert(body.end(), data, data + bytes);
  if (transfer->progress && body.size() - transfer->reported >= kProgressStep) {
    transfer->reported = body.size();
    transfer->progress(body.size());
  }
  return bytes;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpBackend::CurlHttpBackend() {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

CurlHttpBackend::~CurlHttpBackend() {
  CurlHttpBackend::AbortAll();  // this class's own: no derived part is left to call
  if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpBackend::Add(uint64_t id, const HttpRequest& request, const HttpOptions& options) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->response.tag = request.tag;
  transfer->limit = options.maxBodyBytes;
  transfer->progress = request.progress;
  CURL* curl = multi_ != nullptr && request.HeadersAreSafe() ? curl_easy_init() : nullptr;
  if (curl == nullptr) {
    // Reported as a failed transfer by the next Poll.
    transfer->response.error = request.HeadersAreSafe() ? "curl handle unavailable" : "unsafe header refused";
    transfers_.emplace(transfer.get(), std::move(transfer));
    return;
  }
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PRIVATE, transfer.get());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, transfer->error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, transfer.get());
  if (request.method == HttpRequest::Method::kPost) {
    transfer->body = request.body;
    // Never a null pointer here: curl would then read the body from standard input.
    static const char kEmpty[] = "";
    const void* data = transfer->body.empty() ? static_cast<const void*>(kEmpty) : transfer->body.data();
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    // A game call is not idempotent: curl resends a request whose reused connection died
    // without an answer, which could apply a report twice. Each call gets its own connection.
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    // curl would otherwise add a form content type and wait for "100 Continue" on large bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Content-Type:");
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  for (const auto& [name, value] : request.headers) {
    std::string line = name;
    line += ": ";
    line += value;
    transfer->headers = curl_slist_append(transfer->headers, line.c_str());
  }
  if (transfer->headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, transfer->headers);
  if (request.followRedirects) {
    // A few hops, to http or https only; a POST answered by a redirect continues as a GET. curl
    // keeps an Authorization field from reaching another host or port.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
  }
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), curl) != CURLM_OK) {
    curl_easy_cleanup(curl);
    transfer->response.error = "curl could not start the transfer";
    transfers_.emplace(transfer.get(), std::move(transfer));
    return;
  }
  transfers_.emplace(curl, std::move(transfer));
}

void CurlHttpBackend::Poll(int timeoutMs, const Finished& finished) {
  // Transfers that could not start are reported at once.
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    if (it->first == it->second.get()) {
      std::unique_ptr<Transfer> failed = std::move(it->second);
      it = transfers_.erase(it);
      finished(failed->id, std::move(failed->response));
    } else {
      ++it;
    }
  }
  if (transfers_.empty() || multi_ == nullptr) return;
  CURLM* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  curl_multi_poll(multi, nullptr, 0, timeoutMs, nullptr);
  curl_multi_perform(multi, &running);

  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* curl = message->easy_handle;
    const CURLcode code = message->data.result;
    auto it = transfers_.find(curl);
    if (it == transfers_.end()) continue;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers_.erase(it);
    HttpResponse& response = transfer->response;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
    curl_multi_remove_handle(multi, curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
      response.error = transfer->tooLarge           ? "answer larger than the body limit"
                       : transfer->error[0] != '\0' ? transfer->error
                                                    : curl_easy_strerror(code);
      response.body.clear();
    } else {
      response.succeeded = response.responseCode >= 200 && response.responseCode < 300;
      if (!response.succeeded) response.error = "HTTP status " + std::to_string(response.responseCode);
    }
    finished(transfer->id, std::move(response));
  }
}

void CurlHttpBackend::Wake() {
  if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlHttpBackend::AbortAll() {
  for (auto& [easy, transfer] : transfers_) {
    if (easy == transfer.get()) continue;  // never started
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
  }
  transfers_.clear();
}

}  // namespace vx
