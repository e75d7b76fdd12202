// Graph requests with the access token, and the paging of lists.
#include "Engine/platform/desktop/SocialGraph.h"

#include <rapidjson/document.h>

#include "Engine/base/Log.h"
#include "Engine/net/HttpClient.h"
#include "Engine/net/UrlForm.h"
#include "Engine/platform/desktop/SocialReplies.h"
#include "Engine/scene/Director.h"

namespace vx {
namespace {

// Sends requests to the graph and turns each answer into a Reply whose text is JSON, for failures
// as well. Get starts a gathering that Fetch continues page by page, each completion holding the
// same shared Pages, while Post sends one form and returns one object. Error statuses and lost
// connections go through Failed. Get and Post take the path as given; CleanPath is the separate
// check for it.
constexpr size_t kMaxPath = 256;
constexpr int kBadReply = 1;

UrlForm::Fields FieldsOf(const SocialPlugin::Params& params) {
  return {params.begin(), params.end()};
}

// A reply that came back with an error status or not at all, as the caller's text.
SocialGraph::Reply Failed(const HttpResponse& response) {
  SocialGraph::Reply reply;
  // Set from the status alone, so it holds even if the body cannot be read.
  reply.unauthorized = response.responseCode == 401;
  const std::string body(response.body.begin(), response.body.end());
  rapidjson::Document doc;
  std::string why;
  // The provider's own error object is passed on when there is one. A 500 with an HTML page has
  // none, so an object of the same kind is made from the transport's error text.
  if (response.responseCode != 0 && SocialReplies::ParseObject(body, doc, why) && doc.HasMember("error")) {
    reply.text = SocialReplies::Write(doc);
  } else {
    reply.text = SocialReplies::ErrorJson(response.error.empty() ? "no answer" : response.error, "transport",
                                          kBadReply);
  }
  return reply;
}

}  // namespace

// A list being gathered over its pages.
struct SocialGraph::Pages {
  // The address and token are copies, so later pages use the same ones as the first and need no
  // SocialGraph object.
  std::string baseUrl;
  std::string token;
  Done done;
  // Weak, so that gathering a long list does not keep the owner alive.
  std::weak_ptr<const void> owner;
  rapidjson::Document merged{rapidjson::kObjectType};
  size_t count = 0;
  size_t items = 0;
};

// Takes off one leading slash: "/me/friends" becomes "me/friends". Characters such as '?', '%' and
// ':' are refused, so a path cannot bring its own query or escapes. The output is written even
// when the result is false.
bool SocialGraph::CleanPath(const std::string& path, std::string& clean) {
  clean = path.empty() || path[0] != '/' ? path : path.substr(1);
  if (clean.empty() || clean.size() > kMaxPath || clean.find("..") != std::string::npos) return false;
  for (const char c : clean) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  return true;
}

void SocialGraph::Get(const std::string& path, const SocialPlugin::Params& params, Done done,
                      const std::shared_ptr<const void>& owner) const {
  auto pages = std::make_shared<Pages>();
  pages->baseUrl = baseUrl_;
  pages->token = token_;
  pages->done = std::move(done);
  pages->owner = owner;
  // Must exist before the first page arrives: Fetch looks it up by name and skips the page's own
  // "data" when copying members.
  pages->merged.AddMember("data", rapidjson::Value(rapidjson::kArrayType), pages->merged.GetAllocator());
  const std::string query = UrlForm::Encode(FieldsOf(params));
  Fetch(pages, baseUrl_ + path + (query.empty() ? "" : "?" + query));
}

// Works from pages alone, since it runs again from its own completion. The completion's shared
// pointer keeps the gathered list alive between requests.
void SocialGraph::Fetch(const std::shared_ptr<Pages>& pages, const std::string& url) {
  HttpRequest request;
  request.url = url;
  request.tag = "SocialGraph";
  if (!pages->token.empty()) request.headers.emplace_back("Authorization", "Bearer " + pages->token);
  request.completion = [pages](const HttpResponse& response) {
    // A failure on a later page fails the whole request; the items gathered so far are not
    // delivered.
    if (!response.succeeded) {
      pages->done(Failed(response));
      return;
    }
    rapidjson::Document doc;
    const rapidjson::Value* data = nullptr;
    std::string next;
    std::string why;
    if (!SocialReplies::ParseObject(std::string(response.body.begin(), response.body.end()), doc, why) ||
        !SocialReplies::ReadPage(doc, data, next, why)) {
      EngineLog(LogPriority::kWarn, "SocialGraph: unreadable reply: %s", why.c_str());
      pages->done({false, false, SocialReplies::ErrorJson(why, "reply", kBadReply)});
      return;
    }
    auto& alloc = pages->merged.GetAllocator();
    if (++pages->count == 1) {
      // The first page gives every member but the list itself.
      for (auto& member : doc.GetObject()) {
        if (member.name == "data" || member.name == "paging") continue;
        // Deep copies made with the allocator of merged, because doc is gone when this completion
        // returns.
        pages->merged.AddMember(rapidjson::Value(member.name, alloc), rapidjson::Value(member.value, alloc),
                                alloc);
      }
    }
    rapidjson::Value& all = pages->merged["data"];
    for (const auto& element : data->GetArray()) {
      if (pages->items >= SocialReplies::kMaxItems) break;
      all.PushBack(rapidjson::Value(element, alloc), alloc);
      ++pages->items;
    }
    // Reaching either limit ends the list early, and what was gathered is still delivered as a
    // success.
    const bool more =
        !next.empty() && pages->items < SocialReplies::kMaxItems && pages->count < SocialReplies::kMaxPages;
    // Each page request carries the access token, so the next address, which comes from the reply,
    // is followed only when it begins with the graph address.
    if (more && next.compare(0, pages->baseUrl.size(), pages->baseUrl) == 0) {
      Fetch(pages, next);
      return;
    }
    if (more) {
      EngineLog(LogPriority::kWarn,
                "SocialGraph: a list's next page is not below the graph address; not followed");
    }
    pages->done({true, false, SocialReplies::Write(pages->merged)});
  };
  // With the owner gone nothing is sent, and done is not called.
  if (const auto owner = pages->owner.lock()) {
    request.SetOwner(owner);
    HttpClient::Get().Send(std::move(request));
  }
}

// The parameters travel in the body rather than the address, and the reply is taken as a single
// object without paging.
void SocialGraph::Post(const std::string& path, const SocialPlugin::Params& params, Done done,
                       const std::shared_ptr<const void>& owner) const {
  HttpRequest request;
  request.method = HttpRequest::Method::kPost;
  request.url = baseUrl_ + path;
  request.tag = "SocialGraph";
  const std::string body = UrlForm::Encode(FieldsOf(params));
  request.body.assign(body.begin(), body.end());
  request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  if (!token_.empty()) request.headers.emplace_back("Authorization", "Bearer " + token_);
  request.completion = [done = std::move(done)](const HttpResponse& response) {
    if (!response.succeeded) {
      done(Failed(response));
      return;
    }
    rapidjson::Document doc;
    std::string why;
    // Parsed and written again, so a success always carries a valid JSON object.
    if (!SocialReplies::ParseObject(std::string(response.body.begin(), response.body.end()), doc, why)) {
      done({false, false, SocialReplies::ErrorJson(why, "reply", kBadReply)});
      return;
    }
    done({true, false, SocialReplies::Write(doc)});
  };
  request.SetOwner(owner);
  HttpClient::Get().Send(std::move(request));
}

}  // namespace vx
