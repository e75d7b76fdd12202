// SocialGraph: graph requests to the social provider with the signed-in account's access token
// (an Authorization field, never part of a link). A GET that answers a list follows its
// "paging" "next" links — only those below the graph's own address, at most kMaxPages pages and
// kMaxItems elements — and answers one object whose "data" holds every page's elements. Every
// reply is read by SocialReplies; what a caller gets is always a JSON object's text: the reply,
// the provider's error, or an error made here in the provider's shape.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/platform/SocialPlugin.h"

namespace vx {

class SocialGraph {
 public:
  struct Reply {
    bool ok = false;
    bool unauthorized = false;  // the provider refused the token itself
    std::string text;
  };
  using Done = std::function<void(const Reply&)>;

  explicit SocialGraph(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

  void SetToken(std::string token) { token_ = std::move(token); }
  const std::string& BaseUrl() const { return baseUrl_; }

  // `done` runs later on the game thread, and only while `owner` lives; this object need not.
  void Get(const std::string& path, const SocialPlugin::Params& params, Done done,
           const std::shared_ptr<const void>& owner) const;
  void Post(const std::string& path, const SocialPlugin::Params& params, Done done,
            const std::shared_ptr<const void>& owner) const;

  // A graph path the plug-in sends: letters, digits, "_", "-", "." and "/", no "..", at most
  // 256 characters; a leading "/" is dropped.
  static bool CleanPath(const std::string& path, std::string& clean);

 private:
  struct Pages;
  // Each page's request carries what it needs: the graph object may be gone by then.
  static void Fetch(const std::shared_ptr<Pages>& pages, const std::string& url);

  std::string baseUrl_;
  std::string token_;
};

}  // namespace vx
