// The desktop social plug-in against the reference server's provider: the test user's sign-in,
// the loopback redirect with the test playing the browser, refusals, a forged redirect, tokens
// the provider does not take, a paged friend list, and shares and invites the provider records.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Engine/net/HttpClient.h"
#include "Engine/net/UrlForm.h"
#include "Engine/net/curl/CurlHttpBackend.h"
#include "Engine/platform/UrlOpener.h"
#include "Engine/platform/desktop/DesktopSocialPlugin.h"
#include "Engine/platform/desktop/TokenStore.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "support/HttpExchange.h"
#include "support/LogCapture.h"
#include "support/ReferenceServer.h"
#include "support/TempDir.h"

namespace {

// Drives the plug-in over real HTTP, with its answers arriving as listener callbacks while the
// test pumps the director's scheduler. A test makes a call, waits with Heard until the listener's
// running event count is reached, then checks the recorded events, the plug-in's state, the token
// file or what the server noted down. Sign-in takes one of two routes: a configured test user, or,
// when that is empty, a link caught by a UrlOpener handler and answered by AnswerPage. Event
// counts carry on through a test unless it clears them, so each expected count includes everything
// heard before.
constexpr const char* kThreeFriends = "100000000000103";
// The tests rely on what the server holds for these ids: the first signs in as Tara Three, the
// second has 120 friends.
constexpr const char* kManyFriends = "100000000000120";

// What the plug-in told its listener, one line per call, in order.
class RecordingListener : public vx::SocialListener {
 public:
  // Filled by Add together with messages, one entry each per callback. Only onAPI adds to
  // apiTexts, so its indexes do not match those of events; tests read its last entry.
  std::vector<std::string> events;
  std::vector<std::string> apiTexts;

  void onLogin(bool ok, const std::string& message) override { Add("login " + Flag(ok), message); }
  void onSharedSuccess(const std::string&) override { Add("shared", ""); }
  void onSharedFailed(const std::string& message) override { Add("share failed", message); }
  void onSharedCancel() override { Add("share cancelled", ""); }
  void onAPI(const std::string& tag, const std::string& jsonText) override {
    Add("api " + tag, "");
    apiTexts.push_back(jsonText);
  }
  void onPermission(bool ok, const std::string& message) override { Add("permission " + Flag(ok), message); }
  void onFetchFriends(bool ok, const std::string&) override { Add("friends " + Flag(ok), ""); }
  void onRequestInvitableFriends(const std::string&) override { Add("invitable", ""); }
  // The two invite callbacks get different labels, so the answer to InviteFriendsWithInviteIds
  // ("requests ok") cannot pass for the answer to InviteFriends ("app invite ok").
  void onInviteFriendsWithInviteIdsResult(bool ok, const std::string&) override {
    Add("requests " + Flag(ok), "");
  }
  void onInviteFriendsResult(bool ok, const std::string&) override { Add("app invite " + Flag(ok), ""); }
  void onGetUserInfo(const vx::SocialUser& user) override { Add("user " + user.id + " " + user.name, ""); }

  // Blank where a callback brings no text worth keeping. The last entry belongs to the latest
  // event, but a test that clears events alone breaks the match of the other indexes.
  std::vector<std::string> messages;

 private:
  static std::string Flag(bool ok) { return ok ? "ok" : "refused"; }
  void Add(const std::string& event, const std::string& message) {
    events.push_back(event);
    messages.push_back(message);
  }
};

class DesktopSocial : public ReferenceServerSuite {
 protected:
  // The HTTP client is shared by the whole process, so its options go back to the defaults before
  // each test.
  void SetUp() override {
    ReferenceServerSuite::SetUp();
    vx::HttpClient::Get().SetOptions(vx::HttpOptions{});
  }
  // The plug-in goes first, while the listener it points to and the link_ its handler writes still
  // exist; link_ is declared after plugin_ and would otherwise be destroyed before it. The handler
  // captures the fixture, so it must not outlive the test either.
  void TearDown() override {
    plugin_.reset();
    vx::UrlOpener::SetHandler(nullptr);
  }

  // Plug-ins made from this within one test share a token file, so a login stored by one is found
  // by the next. Tests that need a signed-out start clear tokenFile.
  vx::SocialConfig Config(const std::string& testUser) const {
    vx::SocialConfig config;
    config.graphUrl = server_->Url() + "graph/";
    config.testUser = testUser;
    config.loginTimeoutMs = 20000;
    config.tokenFile = dir_.Path() + vx::TokenStore::kFileName;
    return config;
  }
  // Replaces the current plug-in, so a reference from an earlier call dangles afterwards. The
  // listener is set before Init so that nothing Init reports is lost, and a stored login already
  // shows in IsLoggedIn when this returns.
  vx::DesktopSocialPlugin& Make(const vx::SocialConfig& config) {
    plugin_ = std::make_unique<vx::DesktopSocialPlugin>(config);
    plugin_->SetListener(&listener_);
    plugin_->Init();
    return *plugin_;
  }
  // A plug-in without a test user: its authorise links go to OpenedLink instead of a browser.
  vx::DesktopSocialPlugin& MakeWithBrowser() {
    // Keeps just the latest link; returning true tells the plug-in that the link was opened.
    vx::UrlOpener::SetHandler([this](const std::string& url) {
      link_ = url;
      return true;
    });
    return Make(Config(""));
  }
  // The next authorise link the plug-in opened (empty, and a failure, when none comes).
  std::string OpenedLink() {
    EXPECT_TRUE(PumpUntil(vx::Director::Get().GetScheduler(), [&] { return !link_.empty(); }));
    // Emptying link_ makes the next call wait for a new link. Without that, a test with two
    // sign-in pages would answer the first one twice.
    return std::exchange(link_, std::string());
  }
  // Runs the game thread until the listener has heard `count` events in all.
  bool Heard(size_t count) {
    // The count is a total since the last clear, not a number of new events: after a sign-in's two
    // events, waiting for one more answer takes Heard(3). Surplus events pass here, so tests
    // compare the list itself where that matters.
    return PumpUntil(vx::Director::Get().GetScheduler(), [&] { return listener_.events.size() >= count; });
  }
  static vx::HttpRequest Request(vx::HttpRequest::Method method, const std::string& url) {
    vx::HttpRequest request;
    request.method = method;
    request.url = url;
    return request;
  }
  // Blocks the test's thread on a backend of its own, so the scheduler does not run meanwhile. A
  // request to the loopback listener can be answered here only because the plug-in serves it
  // without the game thread.
  static vx::HttpResponse Browse(const vx::HttpRequest& request) {
    vx::CurlHttpBackend backend;
    return backend.Perform(request, vx::HttpOptions{});
  }
  static std::string Text(const vx::HttpResponse& response) {
    return {response.body.begin(), response.body.end()};
  }
  // The query of a link as pairs.
  static vx::UrlForm::Fields QueryOf(const std::string& link) {
    vx::UrlForm::Fields fields;
    // A link without a question mark is decoded whole, as npos + 1 wraps round to 0.
    EXPECT_TRUE(vx::UrlForm::Decode(link.substr(link.find('?') + 1), fields));
    return fields;
  }
  // Plays the browser: the authorise page, then its form answered, the redirect followed.
  static vx::HttpResponse AnswerPage(const std::string& link, const std::string& user,
                                     const std::string& decision, const std::vector<std::string>& grants) {
    const vx::HttpResponse page = Browse(Request(vx::HttpRequest::Method::kGet, link));
    EXPECT_EQ(page.responseCode, 200);
    EXPECT_NE(Text(page).find("Sign in as"), std::string::npos);
    // The form sends back all the fields of the link, among them the redirect address and the
    // challenge, and adds the user's answers to them.
    vx::UrlForm::Fields form = QueryOf(link);
    form.emplace_back("user", user);
    form.emplace_back("decision", decision);
    // Fields is a list of pairs, so the same name can appear once for each granted permission.
    for (const std::string& grant : grants) form.emplace_back("grant", grant);
    vx::HttpRequest post = Request(vx::HttpRequest::Method::kPost, link.substr(0, link.find('?')));
    const std::string body = vx::UrlForm::Encode(form);
    post.body.assign(body.begin(), body.end());
    // The provider's answer to the form is a redirect to the plug-in's loopback address. Following
    // it is what delivers the result to the plug-in, and the response returned is then the
    // plug-in's page, not the provider's.
    post.followRedirects = true;
    return Browse(post);
  }
  rapidjson::Document Recorded() const {
    rapidjson::Document doc;
    // A reply that is not JSON leaves a document that is no object, so check IsObject before
    // indexing.
    doc.Parse(server_->Control("social").body.c_str());
    return doc;
  }

  TempDir dir_;
  RecordingListener listener_;
  std::unique_ptr<vx::DesktopSocialPlugin> plugin_;
  std::string link_;
};

TEST_F(DesktopSocial, TestUserSignsInKeepsTheTokenOwnerOnlyAndUnloggedAndTheNextRunIsSignedIn) {
  LogCapture log;
  vx::DesktopSocialPlugin& plugin = Make(Config(kThreeFriends));
  EXPECT_FALSE(plugin.IsLoggedIn());
  plugin.Login();
  EXPECT_TRUE(listener_.events.empty()) << "nothing is answered inside the call";
  ASSERT_TRUE(Heard(2));
  EXPECT_EQ(listener_.events, (std::vector<std::string>{"login ok", "user 100000000000103 Tara Three"}));
  EXPECT_EQ(plugin.GetUserID(), kThreeFriends);
  EXPECT_EQ(plugin.GetPermissionList(), (std::vector<std::string>{"public_profile", "user_friends"}));

  struct stat info {};
  const std::string file = dir_.Path() + vx::TokenStore::kFileName;
  // Just the permission bits are compared; the mask drops the file type that st_mode also holds.
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  vx::StoredSocialLogin stored;
  ASSERT_TRUE(vx::TokenStore(file).Load(stored));
  // An empty token would be found at position 0 of every log line, so the search below needs a
  // real one.
  ASSERT_FALSE(stored.accessToken.empty());
  for (const std::string& line : log.Lines())
    EXPECT_EQ(line.find(stored.accessToken), std::string::npos) << line;

  // The first plug-in is destroyed here and Login is not called again, so the account can come
  // only from the token file. The third event must be the Api answer, which also shows that
  // restoring a login announces nothing.
  vx::DesktopSocialPlugin& again = Make(Config(kThreeFriends));
  EXPECT_TRUE(again.IsLoggedIn());
  EXPECT_EQ(again.GetUserID(), kThreeFriends);
  again.Api("me", "GET", {{"fields", "id,name"}}, "MyInfo");
  ASSERT_TRUE(Heard(3));
  EXPECT_EQ(listener_.events.back(), "api MyInfo");
  EXPECT_NE(listener_.apiTexts.back().find("Tara Three"), std::string::npos);
}

TEST_F(DesktopSocial, BrowserSignInRedirectsToTheLoopbackListenerAndAForgedStateIsTurnedAway) {
  vx::DesktopSocialPlugin& plugin = MakeWithBrowser();
  plugin.Login();
  const std::string link = OpenedLink();
  ASSERT_FALSE(link.empty());
  const vx::UrlForm::Fields query = QueryOf(link);
  EXPECT_EQ(vx::UrlForm::Find(query, "code_challenge_method"), "S256");
  // A SHA-256 digest is 32 bytes, or 256 bits; at 6 bits a character that takes 43 characters of
  // base64 without padding.
  EXPECT_EQ(vx::UrlForm::Find(query, "code_challenge").size(), 43u);
  const std::string redirect = vx::UrlForm::Find(query, "redirect_uri");
  // Searching backwards from position 0 tests for a prefix. The port after it differs from run to
  // run, so the test reads it from the link.
  ASSERT_EQ(redirect.rfind("http://127.0.0.1:", 0), 0u) << redirect;

  // A redirect that does not bring this sign-in's state is refused and changes nothing.
  const vx::HttpResponse forged =
      Browse(Request(vx::HttpRequest::Method::kGet, redirect + "?code=stolen&state=guess"));
  // The sign-in has to stay open after the refusal, because the genuine redirect further down
  // still has to complete it.
  EXPECT_EQ(forged.responseCode, 400);
  EXPECT_TRUE(plugin.IsSigningIn());

  // A connection that never finishes its request (a browser's speculative one) holds nothing up.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The last colon stands before the port, and stoi stops at the slash of the path:
  // ":5000/callback" gives 5000.
  address.sin_port = htons(static_cast<uint16_t>(std::stoi(redirect.substr(redirect.rfind(':') + 1))));
  ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // These 20 bytes stop in the middle of the request line, so the listener is left waiting for the
  // rest while the real redirect arrives on another connection.
  ASSERT_GT(send(silent, "GET /callback?state=", 20, 0), 0);

  const vx::HttpResponse landed =
      AnswerPage(link, kThreeFriends, "allow", {"public_profile", "user_friends"});
  EXPECT_EQ(landed.responseCode, 200) << landed.error;
  EXPECT_NE(Text(landed).find("Signed in"), std::string::npos);
  ASSERT_TRUE(Heard(2));
  EXPECT_EQ(listener_.events, (std::vector<std::string>{"login ok", "user 100000000000103 Tara Three"}));
  EXPECT_FALSE(plugin.IsSigningIn());
  char answer[64];
  // Without waiting, recv gives -1 when nothing has come and 0 when the other side has closed.
  // Both are fine; received bytes would mean the unfinished request was answered.
  EXPECT_LE(recv(silent, answer, sizeof answer, MSG_DONTWAIT), 0) << "the redirect was served first";
  close(silent);
}

TEST_F(DesktopSocial, RefusalsGiveTheirResultsAndNothingElse) {
  struct Case {
    // "login" turns the whole sign-in down, while a permission's name withholds that permission
    // alone and the sign-in still succeeds.
    std::vector<std::string> decline;
    std::vector<std::string> events;
    std::vector<std::string> granted;
  };
  const Case cases[] = {
      {{"login"}, {"login refused"}, {}},
      {{"user_friends"}, {"login ok", "user 100000000000103 Tara Three"}, {"public_profile"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decline.front());
    // Cleared events and an empty token file name let each case count from zero and start signed
    // out.
    listener_.events.clear();
    vx::SocialConfig config = Config(kThreeFriends);
    config.testDecline = c.decline;
    config.tokenFile.clear();
    vx::DesktopSocialPlugin& plugin = Make(config);
    plugin.Login();
    ASSERT_TRUE(Heard(c.events.size()));
    EXPECT_EQ(listener_.events, c.events);
    EXPECT_EQ(plugin.GetPermissionList(), c.granted);
  }
  // Still declined when asked again: the permission request is refused, and the friends too.
  plugin_->RequestReadPermissions({"user_friends"});
  // The plug-in of the last case is still in plugin_ with two events heard, so the case that ends
  // signed in has to stay last.
  ASSERT_TRUE(Heard(3));
  EXPECT_EQ(listener_.events.back(), "permission refused");
  EXPECT_TRUE(plugin_->IsLoggedIn()) << "a refused permission keeps the account";
  plugin_->Api("/me/friends", "GET", {}, "GetFriends");
  ASSERT_TRUE(Heard(4));
  EXPECT_NE(listener_.apiTexts.back().find("user_friends"), std::string::npos) << listener_.apiTexts.back();
}

TEST_F(DesktopSocial, AGrantedPermissionRequestAddsToTheGrantedList) {
  vx::SocialConfig config = Config(kThreeFriends);
  // Signing in with a single permission leaves publish_actions to be added by the later request,
  // behind what was already granted.
  config.loginPermissions = {"public_profile"};
  vx::DesktopSocialPlugin& plugin = Make(config);
  plugin.Login();
  ASSERT_TRUE(Heard(2));
  plugin.RequestPublishPermissions({"publish_actions"});
  ASSERT_TRUE(Heard(3));
  EXPECT_EQ(listener_.events.back(), "permission ok");
  EXPECT_EQ(plugin.GetPermissionList(), (std::vector<std::string>{"public_profile", "publish_actions"}));
}

TEST_F(DesktopSocial, APermissionGrantedByAnotherAccountIsRefusedAndTheAccountKept) {
  vx::DesktopSocialPlugin& plugin = MakeWithBrowser();
  plugin.Login();
  AnswerPage(OpenedLink(), kThreeFriends, "allow", {"public_profile"});
  ASSERT_TRUE(Heard(2));
  plugin.RequestReadPermissions({"user_friends"});
  // The wanted permission is granted, but by a different account. Taking it would mix one user's
  // token with the other's identity, so the id and the granted list must both stay as they were.
  AnswerPage(OpenedLink(), kManyFriends, "allow", {"public_profile", "user_friends"});
  ASSERT_TRUE(Heard(3));
  EXPECT_EQ(listener_.events.back(), "permission refused");
  EXPECT_EQ(plugin.GetUserID(), kThreeFriends);
  EXPECT_EQ(plugin.GetPermissionList(), std::vector<std::string>{"public_profile"});
}

TEST_F(DesktopSocial, WithoutAValidTokenGraphRequestsAnswerTheProvidersErrorAndAWrongTokenSignsOut) {
  vx::DesktopSocialPlugin& none = Make(Config(kThreeFriends));
  none.Api("me", "GET", {}, "MyInfo");
  ASSERT_TRUE(Heard(1));
  // With no token at all the answer still comes through onAPI, as an error carrying code 2500 and
  // not as silence.
  EXPECT_NE(listener_.apiTexts.back().find("2500"), std::string::npos) << listener_.apiTexts.back();

  const std::string file = dir_.Path() + vx::TokenStore::kFileName;
  // The file has to be written before Make, since the plug-in reads it while starting. A stored
  // login counts as signed in until the provider turns its token down.
  ASSERT_TRUE(vx::TokenStore(file).Save(
      {kThreeFriends, "Tara Three", "bm90IGEgdG9rZW4.c2lnbmF0dXJl", {"public_profile"}}));
  vx::DesktopSocialPlugin& stale = Make(Config(kThreeFriends));
  ASSERT_TRUE(stale.IsLoggedIn());
  stale.Api("me", "GET", {}, "MyInfo");
  ASSERT_TRUE(Heard(2));
  EXPECT_NE(listener_.apiTexts.back().find("190"), std::string::npos) << listener_.apiTexts.back();
  // The refusal with code 190 must clear the file as well as the memory, or the next start would
  // bring the refused token back.
  EXPECT_FALSE(stale.IsLoggedIn());
  vx::StoredSocialLogin gone;
  EXPECT_FALSE(vx::TokenStore(file).Load(gone));
}

TEST_F(DesktopSocial, AFriendListOfManyPagesArrivesWhole) {
  vx::DesktopSocialPlugin& plugin = Make(Config(kManyFriends));
  plugin.Login();
  ASSERT_TRUE(Heard(2));
  plugin.Api("/me/friends", "GET", {{"fields", "id,name,picture.type(square).width(100).height(100)"}},
             "GetFriends");
  // However many pages are fetched, the listener hears one answer: two sign-in events and one for
  // the merged list make three.
  ASSERT_TRUE(Heard(3));
  rapidjson::Document doc;
  doc.Parse(listener_.apiTexts.back().c_str());
  ASSERT_TRUE(doc.IsObject() && doc.HasMember("data") && doc.HasMember("summary"))
      << listener_.apiTexts.back();
  EXPECT_EQ(doc["data"].Size(), 120u);
  EXPECT_EQ(doc["summary"]["total_count"].GetInt(), 120);
  const std::vector<vx::SocialFriend> friends = plugin.GetFriends();
  ASSERT_EQ(friends.size(), 120u);
  // Differing ends rule out a first page that was merely repeated until the total was right.
  EXPECT_NE(friends.front().id, friends.back().id);
  EXPECT_EQ(friends.back().pictureUrl.rfind(server_->Url() + "pictures/", 0), 0u);
}

TEST_F(DesktopSocial, SharesAndInvitesAreRecordedByTheProvider) {
  vx::DesktopSocialPlugin& plugin = Make(Config(kThreeFriends));
  plugin.Share({1, "https://example.invalid/won", "I won", "3 in a row", "https://example.invalid/p.png"});
  // A share while signed out is answered too, so this failure is event 1 and the sign-in brings
  // the count to 3.
  ASSERT_TRUE(Heard(1));
  EXPECT_EQ(listener_.events.back(), "share failed") << "not signed in yet";
  plugin.Login();
  ASSERT_TRUE(Heard(3));
  // One after another: requests in flight together may be answered in any order.
  plugin.Share({1, "https://example.invalid/won", "I won", "3 in a row", "https://example.invalid/p.png"});
  ASSERT_TRUE(Heard(4));
  plugin.InviteFriends("https://example.invalid/app", "https://example.invalid/preview.png");
  ASSERT_TRUE(Heard(5));
  plugin.InviteFriendsWithInviteIds({"invite-0", "invite-2"}, "Vantorix tittle", "vantorix context.");
  ASSERT_TRUE(Heard(6));
  // Skips "share failed", "login ok" and the user event, leaving the three answers given after
  // sign-in.
  EXPECT_EQ(std::vector<std::string>(listener_.events.begin() + 3, listener_.events.end()),
            (std::vector<std::string>{"shared", "app invite ok", "requests ok"}));
  const rapidjson::Document recorded = Recorded();
  ASSERT_TRUE(recorded.IsObject());
  // One post after two Share calls shows that the signed-out share never reached the provider's
  // record.
  ASSERT_EQ(recorded["posts"].Size(), 1u);
  EXPECT_STREQ(recorded["posts"][0]["title"].GetString(), "I won");
  EXPECT_STREQ(recorded["posts"][0]["user"].GetString(), kThreeFriends);
  // Both kinds of invite land in one list in the order they were sent: the app link at index 0,
  // the one with chosen recipients at index 1.
  ASSERT_EQ(recorded["invites"].Size(), 2u);
  EXPECT_STREQ(recorded["invites"][0]["app_link"].GetString(), "https://example.invalid/app");
  ASSERT_TRUE(recorded["invites"][1].HasMember("to"));
  EXPECT_EQ(recorded["invites"][1]["to"].Size(), 2u);
  EXPECT_STREQ(recorded["invites"][1]["message"].GetString(), "vantorix context.");
}

TEST_F(DesktopSocial, HostileProviderRepliesFailTheSignInOrTheRequestAndNothingIsHalfRead) {
  // Made-up replies: prefix + fill x repeat + close x repeat + suffix, for one graph path.
  struct Case {
    const char* what;
    std::string rule;
    bool duringLogin;
    // A piece of the error text, looked for in the login message or in the API answer, so a case
    // cannot pass by failing for some other reason.
    const char* reason;
  };
  // Gives a rule such as {"sid":"graph","fault":"body","path":"me",...}. The members are raw
  // strings whose backslashes belong to the rule's own JSON, so the server sends plain quotes in
  // the made-up reply.
  const auto body = [](const char* path, const std::string& members) {
    return std::string(R"({"sid":"graph","fault":"body","path":")") + path + "\"," + members + "}";
  };
  const Case cases[] = {
      {"user record of wrong types", body("me", R"("prefix":"{\"id\":7,\"name\":[\"x\"]}")"), true,
       "without a string id"},
      {"user record too big",
       body("me", R"("prefix":"{\"id\":\"1\",\"name\":\"","fill":"x","repeat":2000000,"suffix":"\"}")"), true,
       "larger than"},
      {"user record too deep",
       body("me", R"("prefix":"{\"id\":\"1\",\"x\":","fill":"[","close":"]","repeat":100000,"suffix":"}")"),
       true, "nested deeper"},
      {"token of the wrong type", body("oauth/token", R"("prefix":"{\"access_token\":5}")"), true,
       "without a usable access_token"},
      {"friends not a list", body("me/friends", R"("prefix":"{\"data\":{\"id\":\"1\"}}")"), false,
       "not an array"},
      {"friends too deep",
       body("me/friends", R"("prefix":"{\"data\":","fill":"[","close":"]","repeat":300,"suffix":"}")"), false,
       "nested deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    listener_.events.clear();
    listener_.apiTexts.clear();
    vx::SocialConfig config = Config(kThreeFriends);
    config.tokenFile.clear();
    vx::DesktopSocialPlugin& plugin = Make(config);
    if (!c.duringLogin) {
      plugin.Login();
      ASSERT_TRUE(Heard(2));
    }
    // Armed before Login for the sign-in replies, but after a normal sign-in for the friend list,
    // which needs an account to ask with.
    ASSERT_TRUE(server_->ArmFault(c.rule)) << c.rule;
    if (c.duringLogin) {
      plugin.Login();
      ASSERT_TRUE(Heard(1));
      // Comparing the whole list also shows that no user event follows a refused login.
      EXPECT_EQ(listener_.events, std::vector<std::string>{"login refused"});
      EXPECT_NE(listener_.messages.back().find(c.reason), std::string::npos) << listener_.messages.back();
      EXPECT_FALSE(plugin.IsLoggedIn());
      continue;
    }
    plugin.Api("/me/friends", "GET", {}, "GetFriends");
    ASSERT_TRUE(Heard(3));
    rapidjson::Document doc;
    doc.Parse(listener_.apiTexts.back().c_str());
    // However broken the provider's reply was, the listener must be handed well-formed JSON with
    // an error in it.
    ASSERT_TRUE(doc.IsObject());
    EXPECT_TRUE(doc.HasMember("error")) << listener_.apiTexts.back();
    EXPECT_NE(listener_.apiTexts.back().find(c.reason), std::string::npos) << listener_.apiTexts.back();
    EXPECT_TRUE(plugin.GetFriends().empty());
    EXPECT_TRUE(plugin.IsLoggedIn()) << "a bad reply is not a bad token";
  }
}

TEST_F(DesktopSocial, AListsNextPageElsewhereIsNotFollowedWithTheToken) {
  vx::DesktopSocialPlugin& plugin = Make(Config(kThreeFriends));
  plugin.Login();
  ASSERT_TRUE(Heard(2));
  // The page holds one good friend and a next link to a host other than the server's. Following it
  // would send the access token there.
  ASSERT_TRUE(server_->ArmFault(
      R"({"sid":"graph","fault":"body","path":"me/friends","prefix":"{\"data\":[{\"id\":\"1\",\"name\":\"A\"}],)"
      R"(\"paging\":{\"next\":\"http://127.0.0.2:9/graph/me/friends\"}}"})"));
  LogCapture log;
  plugin.Api("me/friends", "GET", {}, "GetFriends");
  ASSERT_TRUE(Heard(3));
  // The friend from the first page is kept and the request is still answered once; paging just
  // ends, with a line in the log.
  EXPECT_EQ(plugin.GetFriends().size(), 1u);
  EXPECT_TRUE(log.Contains("not below the graph address"));
}

}  // namespace
