// OAuthFlow: one authorisation with the social provider, as native desktop apps do it
// (authorisation code with PKCE, loopback redirect):
//   1. a fresh code verifier, its S256 challenge and a random state;
//   2. the one-shot listener on 127.0.0.1 opens at a free port;
//   3. the authorise page opens in the browser (the socialBrowser command, else the system's
//      opener); the player allows or denies, and the provider redirects to the listener;
//      with a test user and no browser command, the plug-in posts the page's answer itself and
//      follows the provider's redirect to its own listener, so the same endpoints are used;
//   4. a redirect with the right state and a code is exchanged, with the verifier, for an access
//      token at the token endpoint.
// The result arrives once, on the game thread, never inside Start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/platform/desktop/OAuthLoopback.h"
#include "Engine/platform/desktop/SocialConfig.h"

namespace vx {

class OAuthFlow {
 public:
  struct Grant {
    bool ok = false;
    std::string message;  // why it failed
    std::string accessToken;
  };
  using Done = std::function<void(const Grant&)>;

  OAuthFlow(SocialConfig config, std::vector<std::string> scope, Done done);
  ~OAuthFlow();
  OAuthFlow(const OAuthFlow&) = delete;
  OAuthFlow& operator=(const OAuthFlow&) = delete;

  void Start();

  // The authorise page's link for this flow (for tests and logs it is never printed: it holds
  // the state).
  const std::string& AuthorizeLink() const { return link_; }

 private:
  UrlForm::Fields RequestFields() const;
  void AnswerAsTestUser();
  bool OpenBrowser() const;
  void OnRedirect(const OAuthLoopback::Result& result);
  void Exchange(const std::string& code);
  // Ends the flow: `done_` may destroy this object, so nothing is touched after it.
  void Finish(const Grant& grant);
  // Finish from a later turn of the game thread.
  void FinishLater(const std::string& message);

  SocialConfig config_;
  std::vector<std::string> scope_;
  Done done_;
  std::string verifier_;
  std::string state_;
  std::string link_;
  bool redirected_ = false;  // the listener has spoken
  bool finished_ = false;
  OAuthLoopback loopback_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace vx
