// One authorisation: PKCE, loopback redirect, code exchange.
#include "Engine/platform/desktop/OAuthFlow.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "Engine/base/Log.h"
#include "Engine/net/HttpClient.h"
#include "Engine/platform/UrlOpener.h"
#include "Engine/platform/desktop/Pkce.h"
#include "Engine/platform/desktop/SocialReplies.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"

// Carries one sign-in from fresh secrets to an access token. Start makes the secrets, opens the
// listener and then the authorise page, in a browser or by posting the test user's answer;
// OnRedirect takes what the listener caught and Exchange trades the code for a token. Each outcome
// passes through Finish, which lets only the first one reach the caller. The listener reports on
// its own thread, so its result is posted to the game thread, and weak copies of alive_ keep
// posted functions from touching a destroyed flow.
extern char** environ;

namespace vx {
namespace {

constexpr size_t kVerifierBytes = 32;  // 43 characters
// 22 characters: fifteen bytes give 20 and the last one gives two.
constexpr size_t kStateBytes = 16;

// The comma goes in only once something is there: {"a", "b"} gives "a,b", and an empty list gives
// an empty string.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ",") + part;
  return out;
}

HttpRequest FormPost(const std::string& url, const UrlForm::Fields& fields, const char* tag) {
  HttpRequest request;
  request.method = HttpRequest::Method::kPost;
  request.url = url;
  request.tag = tag;
  const std::string body = UrlForm::Encode(fields);
  request.body.assign(body.begin(), body.end());
  request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  return request;
}

}  // namespace

OAuthFlow::OAuthFlow(SocialConfig config, std::vector<std::string> scope, Done done)
    : config_(std::move(config)), scope_(std::move(scope)), done_(std::move(done)) {}

// Stop joins the listener's thread while the members still exist, because the callback running
// there captures this object.
OAuthFlow::~OAuthFlow() {
  loopback_.Stop();
}

// Needs verifier_, state_ and a started listener, whose port is part of the redirect address. The
// browser link and the test user's post both build on these fields, so the provider sees the same
// request either way.
UrlForm::Fields OAuthFlow::RequestFields() const {
  UrlForm::Fields fields{{"client_id", config_.clientId},
                         {"redirect_uri", loopback_.RedirectUri()},
                         {"response_type", "code"},
                         {"scope", Joined(scope_)},
                         {"state", state_},
                         {"code_challenge", Pkce::Challenge(verifier_)},
                         {"code_challenge_method", "S256"}};
  if (!config_.testUser.empty()) fields.emplace_back("login_hint", config_.testUser);
  return fields;
}

void OAuthFlow::Start() {
  verifier_ = Pkce::RandomToken(kVerifierBytes);
  state_ = Pkce::RandomToken(kStateBytes);
  if (verifier_.empty() || state_.empty()) {
    FinishLater("no random numbers for the sign-in");
    return;
  }
  Scheduler& scheduler = Director::Get().GetScheduler();
  const std::weak_ptr<char> alive = alive_;
  const bool listening =
      loopback_.Start(state_, config_.loginTimeoutMs, [this, alive, &scheduler](const auto& result) {
        // This callback runs on the listener's thread. The check of alive sits inside the posted
        // function because the flow may be destroyed between posting and running.
        scheduler.PerformFunctionInGameThread([this, alive, result] {
          if (alive.lock()) OnRedirect(result);
        });
      });
  if (!listening) {
    FinishLater("cannot listen for the sign-in's redirect");
    return;
  }
  // Built only now: the redirect address is not known until the listener has its port.
  link_ = config_.AuthorizeUrl() + "?" + UrlForm::Encode(RequestFields());
  if (config_.AnswersAsTestUser()) {
    AnswerAsTestUser();
  } else if (!OpenBrowser()) {
    // Ends the wait first, so that no timeout is reported for a page that never opened.
    loopback_.Stop();
    FinishLater("no browser to sign in with");
  }
}

void OAuthFlow::AnswerAsTestUser() {
  // One list serves two uses: "login" refuses the whole sign-in, any other entry drops that
  // permission. With the scope public_profile and user_friends and a decline of user_friends, the
  // post says "allow" and grants public_profile alone.
  const auto declines = [this](const std::string& what) {
    return std::find(config_.testDecline.begin(), config_.testDecline.end(), what) !=
           config_.testDecline.end();
  };
  UrlForm::Fields fields = RequestFields();
  fields.emplace_back("user", config_.testUser);
  fields.emplace_back("decision", declines("login") ? "deny" : "allow");
  for (const std::string& permission : scope_)
    if (!declines(permission)) fields.emplace_back("grant", permission);
  EngineLog(LogPriority::kInfo, "OAuthFlow: the test user %s answers the authorise page",
            config_.testUser.c_str());
  HttpRequest request = FormPost(config_.AuthorizeUrl(), fields, "SocialAuthorize");
  // The provider's redirect leads to our own listener, which ends the flow before this
  // completion runs; a completion that finds the flow still waiting means the page refused.
  request.followRedirects = true;
  request.completion = [this](const HttpResponse& response) {
    // Both flags matter: while the token request is under way redirected_ is set but finished_ is
    // not, and without the first test this completion would end a good sign-in as refused.
    if (finished_ || redirected_) return;
    loopback_.Stop();
    const std::string why =
        SocialReplies::ErrorMessage(std::string(response.body.begin(), response.body.end()));
    Finish({false, "the authorise page refused: " + (why.empty() ? response.error : why), {}});
  };
  request.SetOwner(alive_);
  HttpClient::Get().Send(std::move(request));
}

// True means only that the opener or the command was started, not that the page was shown.
bool OAuthFlow::OpenBrowser() const {
  if (config_.browser.empty()) return UrlOpener::Open(link_);
  // The program and its arguments as given, the link last: no shell ever reads them.
  std::vector<std::string> args = config_.browser;
  args.push_back(link_);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // argv points into the strings of args, so args must not change from here until the spawn. The
  // null entry after the last argument is what the spawn call needs to find the end.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    EngineLog(LogPriority::kError, "OAuthFlow: cannot start the browser command %s", argv[0]);
    return false;
  }
  // Captures only the process id, so the thread may outlive the flow.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reaps it whenever it ends
  return true;
}

// The listener has already matched the state, so only the timeout, the code and the error are
// looked at here. A query with error=access_denied and no code ends as "the sign-in was refused
// (access_denied)".
void OAuthFlow::OnRedirect(const OAuthLoopback::Result& result) {
  if (finished_) return;
  redirected_ = true;
  if (result.timedOut) {
    Finish({false, "the sign-in timed out", {}});
    return;
  }
  const std::string code = UrlForm::Find(result.query, "code");
  if (code.empty()) {
    const std::string error = UrlForm::Find(result.query, "error");
    Finish({false, "the sign-in was refused (" + (error.empty() ? std::string("no code") : error) + ")", {}});
    return;
  }
  Exchange(code);
}

// The redirect address must equal the one in the authorise request. It still does after the
// listener has ended, since the port number is kept. The verifier lets the provider check that
// this is the program that sent the challenge.
void OAuthFlow::Exchange(const std::string& code) {
  HttpRequest request = FormPost(config_.TokenUrl(),
                                 {{"grant_type", "authorization_code"},
                                  {"code", code},
                                  {"redirect_uri", loopback_.RedirectUri()},
                                  {"client_id", config_.clientId},
                                  {"code_verifier", verifier_}},
                                 "SocialToken");
  request.completion = [this](const HttpResponse& response) {
    const std::string body(response.body.begin(), response.body.end());
    Grant grant;
    std::string why;
    // ReadToken runs only on a successful response. A failure is explained by the provider's own
    // words if there are any, then by the transport error, then by the reason the body could not
    // be read.
    if (response.succeeded && SocialReplies::ReadToken(body, grant.accessToken, why)) {
      grant.ok = true;
    } else {
      const std::string said = SocialReplies::ErrorMessage(body);
      grant.message = "the token endpoint refused: " + (!said.empty()         ? said
                                                        : !response.succeeded ? response.error
                                                                              : why);
    }
    Finish(grant);
  };
  request.SetOwner(alive_);
  HttpClient::Get().Send(std::move(request));
}

void OAuthFlow::Finish(const Grant& grant) {
  if (finished_) return;
  finished_ = true;
  if (!grant.ok) EngineLog(LogPriority::kWarn, "OAuthFlow: %s", grant.message.c_str());
  // Moved to a local, so the function being called survives even if it destroys the flow that held
  // it.
  const Done done = std::move(done_);
  done(grant);
}

// If the flow is destroyed before that turn comes, the message is dropped and the caller hears
// nothing.
void OAuthFlow::FinishLater(const std::string& message) {
  const std::weak_ptr<char> alive = alive_;
  Director::Get().GetScheduler().PerformFunctionInGameThread([this, alive, message] {
    if (alive.lock()) Finish({false, message, {}});
  });
}

}  // namespace vx
