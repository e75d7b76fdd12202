// The desktop social plug-in: sign-in, permissions, graph requests, share and invites.
#include "Engine/platform/desktop/DesktopSocialPlugin.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <utility>

#include "Engine/base/Log.h"
#include "Engine/platform/desktop/SocialReplies.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"

namespace vx {
namespace {

// Signs the player in, reads the account behind a new token and sends graph, share and invite
// requests with it. Login and the permission requests share one path: Authorise starts an
// OAuthFlow, OnGrant takes its token, ReadAccount asks for the grants and the user, and Answer
// reports the outcome. The signed-in state lives in login_, friends_, the token in graph_ and the
// token file, which ReadAccount and SignOut change together. Listener calls go through Later, so
// none is made directly from inside a request.
constexpr int kNoTokenCode = 2500;
constexpr int kRefusedCode = 100;
const char* const kNotLoggedIn =
    "An active access token must be used to query information about the current user.";

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Two ids "7" and "9" with the glue ',' give "7,9"; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts, char glue) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += glue;
    out += part;
  }
  return out;
}

}  // namespace

// The parameter has been moved from by the time store_ and graph_ are built, so both read config_
// instead. This relies on config_ being declared before them in the class.
DesktopSocialPlugin::DesktopSocialPlugin(SocialConfig config)
    : config_(std::move(config)), store_(config_.tokenFile), graph_(config_.graphUrl) {}

DesktopSocialPlugin::~DesktopSocialPlugin() = default;

void DesktopSocialPlugin::Init() {
  // An empty tokenFile turns storing off, here as in ReadAccount and SignOut. A loaded token is
  // not checked with the provider at this point; if it is refused, the first request that reports
  // so leads to SignOut.
  if (config_.tokenFile.empty() || !store_.Load(login_)) return;
  graph_.SetToken(login_.accessToken);
  EngineLog(LogPriority::kInfo, "DesktopSocialPlugin: signed in as %s from an earlier run",
            login_.userId.c_str());
}

void DesktopSocialPlugin::Later(std::function<void(SocialListener&)> deliver) const {
  const std::weak_ptr<char> alive = alive_;
  Director::Get().GetScheduler().PerformFunctionInGameThread([this, alive, deliver = std::move(deliver)] {
    // The plug-in may be gone when the queued function runs, so the weak pointer is tested before
    // `this` is used. The listener is looked up only now: one installed in the meantime gets the
    // result, and with none the result is dropped.
    if (!alive.lock()) return;
    if (SocialListener* listener = GetListener()) deliver(*listener);
  });
}

void DesktopSocialPlugin::Login() {
  Authorise(Purpose::kLogin, config_.loginPermissions);
}

void DesktopSocialPlugin::RequestReadPermissions(const std::vector<std::string>& permissions) {
  Authorise(Purpose::kPermission, permissions);
}

void DesktopSocialPlugin::RequestPublishPermissions(const std::vector<std::string>& permissions) {
  Authorise(Purpose::kPermission, permissions);
}

void DesktopSocialPlugin::Authorise(Purpose purpose, const std::vector<std::string>& asked) {
  if (flow_ != nullptr) {
    // A sign-in that was never finished (a closed browser tab) gives way to the new one.
    flow_.reset();
    // The replaced request still gets its answer, built from the purpose and permissions
    // remembered when it began. Both must be read before they are overwritten below.
    Answer(flowPurpose_, false, "replaced by a new sign-in", flowAsked_);
  }
  // Asking again for what is granted keeps it: the new token replaces the old one.
  std::vector<std::string> scope =
      purpose == Purpose::kPermission ? login_.granted : std::vector<std::string>{};
  for (const std::string& permission : asked)
    if (!Contains(scope, permission)) scope.push_back(permission);
  flowPurpose_ = purpose;
  flowAsked_ = asked;
  flow_ = std::make_unique<OAuthFlow>(
      config_, std::move(scope),
      [this, purpose, asked](const OAuthFlow::Grant& grant) { OnGrant(purpose, asked, grant); });
  flow_->Start();
}

void DesktopSocialPlugin::OnGrant(Purpose purpose, const std::vector<std::string>& asked,
                                  const OAuthFlow::Grant& grant) {
  flow_.reset();  // the flow touches nothing after handing over its result
  if (!grant.ok) {
    Answer(purpose, false, grant.message, asked);
    return;
  }
  // The new login stays a local value with only its token filled in; login_ keeps the current
  // account until ReadAccount has succeeded.
  StoredSocialLogin login;
  login.accessToken = grant.accessToken;
  ReadAccount(purpose, asked, std::move(login));
}

void DesktopSocialPlugin::ReadAccount(Purpose purpose, const std::vector<std::string>& asked,
                                      StoredSocialLogin login) {
  // A separate graph carries the new token, so graph_ goes on using the current account's token
  // while the new account is read and keeps it if the reading fails.
  SocialGraph reader(config_.graphUrl);
  reader.SetToken(login.accessToken);
  // The captures are copies because the replies can arrive after this function has returned and
  // its arguments are gone.
  const auto fail = [this, purpose, asked](const std::string& why) {
    EngineLog(LogPriority::kWarn, "DesktopSocialPlugin: the new account cannot be read: %s", why.c_str());
    Answer(purpose, false, why, asked);
  };
  reader.Get(
      "me/permissions", {},
      [this, purpose, asked, login, fail](const SocialGraph::Reply& permissions) mutable {
        rapidjson::Document doc;
        std::string why;
        // Two failures meet here: a refused request is explained by the reply's own error text, an
        // unreadable reply by the parser's reason in `why`.
        if (!permissions.ok || !SocialReplies::ParseObject(permissions.text, doc, why)) {
          fail(permissions.ok ? why : SocialReplies::ErrorMessage(permissions.text));
          return;
        }
        // The grants must be stored before the second request is made, since its callback takes a
        // copy of `login` at that moment.
        login.granted = SocialReplies::ReadGranted(doc);
        SocialGraph me(config_.graphUrl);
        me.SetToken(login.accessToken);
        me.Get(
            "me", {{"fields", "id,name"}},
            [this, purpose, asked, login, fail](const SocialGraph::Reply& user) mutable {
              SocialUser record;
              std::string unread;
              if (!user.ok || !SocialReplies::ReadUser(user.text, record, unread)) {
                fail(user.ok ? unread : SocialReplies::ErrorMessage(user.text));
                return;
              }
              // A permission is asked for the account the game knows; another person's grant
              // would swap the account under it.
              if (purpose == Purpose::kPermission && IsLoggedIn() && record.id != login_.userId) {
                fail("the permission was granted by another account");
                return;
              }
              login.userId = record.id;
              login.name = record.name;
              // From here the new account replaces the old. The friends belonged to the old one
              // and are dropped, and the token is read from login_ because `login` has been moved
              // from. Answer comes last, as it reads the new user and grants from login_.
              login_ = std::move(login);
              friends_.clear();
              graph_.SetToken(login_.accessToken);
              if (!config_.tokenFile.empty()) store_.Save(login_);
              EngineLog(LogPriority::kInfo, "DesktopSocialPlugin: signed in as %s", login_.userId.c_str());
              Answer(purpose, true, "", asked);
            },
            alive_);
      },
      alive_);
}

void DesktopSocialPlugin::Answer(Purpose purpose, bool ok, const std::string& message,
                                 const std::vector<std::string>& asked) {
  if (purpose == Purpose::kLogin) {
    // The user is copied now, so the listener gets the account as it was at this answer even if
    // login_ changes before delivery.
    const SocialUser user{login_.userId, login_.name};
    Later([ok, message, user](SocialListener& listener) {
      listener.onLogin(ok, message);
      if (ok) listener.onGetUserInfo(user);
    });
    return;
  }
  std::vector<std::string> missing;
  for (const std::string& permission : asked)
    if (!Contains(login_.granted, permission)) missing.push_back(permission);
  // Success needs every asked permission among the grants, as a player can finish the sign-in and
  // still decline some. Asked for "a" and "b" with only "a" granted, the listener hears false and
  // "not granted: b".
  const bool granted = ok && missing.empty();
  const std::string why = ok && !granted ? "not granted: " + Joined(missing, ',') : message;
  Later([granted, why](SocialListener& listener) { listener.onPermission(granted, why); });
}

void DesktopSocialPlugin::SignOut() {
  EngineLog(LogPriority::kWarn, "DesktopSocialPlugin: the provider refused the token; signed out");
  login_ = {};
  friends_.clear();
  graph_.SetToken("");
  // The stored login goes as well; otherwise Init would load the refused token again at the next
  // launch.
  if (!config_.tokenFile.empty()) store_.Clear();
}

// Local refusals are worded as error JSON and sent to onAPI under the caller's tag, so the
// listener handles them like a provider's reply. The method must be exactly "GET" or "POST"; lower
// case is refused.
void DesktopSocialPlugin::Api(const std::string& path, const std::string& method, const Params& params,
                              const std::string& tag) {
  std::string clean;
  std::string refusal;
  if (!IsLoggedIn()) {
    refusal = SocialReplies::ErrorJson(kNotLoggedIn, "OAuthException", kNoTokenCode);
  } else if (!SocialGraph::CleanPath(path, clean) || (method != "GET" && method != "POST")) {
    refusal = SocialReplies::ErrorJson("unsupported graph request", "GraphMethodException", kRefusedCode);
  }
  if (!refusal.empty()) {
    Later([tag, refusal](SocialListener& listener) { listener.onAPI(tag, refusal); });
    return;
  }
  // The comparison uses the cleaned path and is made now, since the callback keeps only its
  // result.
  auto done = [this, tag, friends = clean == "me/friends"](const SocialGraph::Reply& reply) {
    // Signing out comes before the reply is queued, so login_ is already empty when the listener
    // hears of the refusal.
    if (reply.unauthorized) SignOut();
    if (reply.ok && friends) {
      rapidjson::Document doc;
      std::string why;
      // A friends reply replaces the whole cached list. If it cannot be parsed or has no "data"
      // member, the earlier list stays, and the listener still gets the raw text.
      if (SocialReplies::ParseObject(reply.text, doc, why) && doc.HasMember("data"))
        friends_ = SocialReplies::ReadFriends(doc["data"]);
    }
    Later([tag, text = reply.text](SocialListener& listener) { listener.onAPI(tag, text); });
  };
  if (method == "GET") {
    graph_.Get(clean, params, std::move(done), alive_);
  } else {
    graph_.Post(clean, params, std::move(done), alive_);
  }
}

// Shares and invites differ only in path, parameters and the listener method that `deliver` picks.
// On success it is given the raw reply, on failure a plain message, unlike Api, which passes error
// replies on unchanged.
void DesktopSocialPlugin::Publish(
    const std::string& path, const Params& params,
    const std::function<void(SocialListener&, bool ok, const std::string& text)>& deliver) {
  if (!IsLoggedIn()) {
    Later([deliver](SocialListener& listener) { deliver(listener, false, "not logged in"); });
    return;
  }
  graph_.Post(
      path, params,
      [this, deliver](const SocialGraph::Reply& reply) {
        if (reply.unauthorized) SignOut();
        const std::string text = reply.ok ? reply.text : SocialReplies::ErrorMessage(reply.text);
        Later([deliver, ok = reply.ok, text](SocialListener& listener) { deliver(listener, ok, text); });
      },
      alive_);
}

void DesktopSocialPlugin::Share(const SocialShareContent& content) {
  Publish("dialog/share",
          {{"link", content.link},
           {"title", content.title},
           {"text", content.text},
           {"picture", content.imageUrl}},
          [](SocialListener& listener, bool ok, const std::string& text) {
            if (ok) {
              listener.onSharedSuccess(text);
            } else {
              listener.onSharedFailed(text);
            }
          });
}

void DesktopSocialPlugin::InviteFriends(const std::string& appLink, const std::string& previewUrl) {
  Publish("dialog/app_invite", {{"app_link", appLink}, {"preview", previewUrl}},
          [](SocialListener& listener, bool ok, const std::string& text) {
            listener.onInviteFriendsResult(ok, text);
          });
}

void DesktopSocialPlugin::InviteFriendsWithInviteIds(const std::vector<std::string>& ids,
                                                     const std::string& title, const std::string& text) {
  const auto deliver = [](SocialListener& listener, bool ok, const std::string& said) {
    listener.onInviteFriendsWithInviteIdsResult(ok, said);
  };
  // An empty list is answered at once and sends nothing. It is tested before the log-in, so a
  // signed-out player with no ids hears "no one to invite", not "not logged in".
  if (ids.empty()) {
    Later([deliver](SocialListener& listener) { deliver(listener, false, "no one to invite"); });
    return;
  }
  Publish("me/apprequests", {{"to", Joined(ids, ',')}, {"title", title}, {"message", text}}, deliver);
}

}  // namespace vx
