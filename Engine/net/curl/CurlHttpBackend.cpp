// libcurl transfers for the HTTP client (see the header for the rules every transfer keeps).
#include "Engine/net/curl/CurlHttpBackend.h"

#include <curl/curl.h>

#include <mutex>
#include <string>

namespace vx {

namespace {

struct Transfer {
  HttpResponse* response;
  size_t limit;
  bool tooLarge = false;
  const std::atomic<bool>* aborted;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  std::vector<unsigned char>& body = transfer->response->body;
  if (bytes > transfer->limit - body.size()) {
    transfer->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  body.insert(body.end(), data, data + bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->aborted->load() ? 1 : 0;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpBackend::CurlHttpBackend() {
  InitCurlOnce();
  handle_ = curl_easy_init();
}

CurlHttpBackend::~CurlHttpBackend() {
  if (handle_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

HttpResponse CurlHttpBackend::Perform(const HttpRequest& request, const HttpOptions& options) {
  HttpResponse response;
  response.tag = request.tag;
  CURL* curl = static_cast<CURL*>(handle_);
  if (curl == nullptr) {
    response.error = "curl handle unavailable";
    return response;
  }
  if (aborted_) {
    response.error = "aborted";
    return response;
  }
  curl_easy_reset(curl);  // keeps the connection cache, forgets the last request's options

  Transfer transfer{&response, options.maxBodyBytes, false, &aborted_};
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_slist* headers = nullptr;
  if (request.method == HttpRequest::Method::kPost) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // A game call is not idempotent: curl resends a request whose reused connection died
    // without an answer, which could apply a report twice. Each call gets its own connection.
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    // Never a null pointer here: curl would then read the body from standard input.
    static const char kEmpty[] = "";
    const void* data = request.body.empty() ? static_cast<const void*>(kEmpty) : request.body.data();
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // curl would otherwise add a form content type and wait for "100 Continue" on large bodies.
    headers = curl_slist_append(headers, "Content-Type:");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
  curl_slist_free_all(headers);

  if (code != CURLE_OK) {
    if (transfer.tooLarge) {
      response.error = "answer larger than the body limit";
    } else {
      response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    }
    response.body.clear();
    return response;
  }
  response.succeeded = response.responseCode >= 200 && response.responseCode < 300;
  if (!response.succeeded) response.error = "HTTP status " + std::to_string(response.responseCode);
  return response;
}

}  // namespace vx
