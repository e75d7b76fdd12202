// SocialFixture.
#include "screens/social/SocialFixture.h"

#include "Data/MyAudioDataMgr.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/TimelineCache.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "Service/APIType.h"
#include "Service/MyFBMgr.h"
#include "UI/UIFriend.h"
#include "UI/UIRanking.h"
#include "support/game/GameTables.h"

namespace socialtest {

SocialFixture::SocialFixture() {
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
  LoadGameTables<MyAudioDataMgr>();
  vx::ui::TimelineCache::Get().Purge();
  vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
  MySingleton<MyAudioMgr>::GetInstance()->Create();
  FreshProfile();
  // The per-run store outlives a test: each starts with a new run's.
  *MySingleton<MyGlobalDataMgr>::GetInstance() = MyGlobalDataMgr();
  // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The
  // fixture only borrows the plugin through it, to script answers and read calls.
  auto plugin = std::make_unique<vxtest::ScriptedSocialPlugin>();
  social = plugin.get();
  // The defaults let every log-in check pass; a test of a refusal changes these fields before it
  // opens the panel.
  social->loggedIn = true;
  social->granted = {MyFBMgr::kPermissionProfile, MyFBMgr::kPermissionFriends};
  vx::SocialPlugin::Install(std::move(plugin));
  MySingleton<MyFBMgr>::GetInstance()->Create();
  SetNetwork(true);
  scene = vx::Scene::Create();
  vx::Director::Get().RunWithScene(scene);
  Step();
  // Drops the notices and sounds of the set-up, so that a test sees just its own.
  TakeNotices();
  TakeSounds();
}

// Undoes the set-up in reverse: the manager goes before the plugin it was created on.
SocialFixture::~SocialFixture() {
  MySingleton<MyFBMgr>::GetInstance()->Destroy();
  vx::SocialPlugin::Install(nullptr);
  MySingleton<MyUIMgr>::GetInstance()->SetFriendsRequester(0);
}

// Registering is what lets a test open the panel through MyUIMgr. It starts hidden, so a visible
// panel was opened by the test.
UIRanking* SocialFixture::AddRanking() {
  UIRanking* panel = UIRanking::create();
  scene->AddChild(panel, 50000);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUIRanking, panel);
  panel->SetVisible(false);
  Step();
  return panel;
}

UIFriend* SocialFixture::AddFriend() {
  UIFriend* panel = UIFriend::create();
  scene->AddChild(panel, 50000);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUIFriend, panel);
  panel->SetVisible(false);
  Step();
  return panel;
}

// A missing widget fails the test but leaves only this function; the caller's next lines still
// run.
void SocialFixture::Tap(vx::Node* root, const std::string& name) {
  vx::Node* widget = Find(root, name);
  ASSERT_NE(widget, nullptr) << name;
  driver_.TapNode(*widget);
  Step();
}

// Counted requests are removed and others stay in order, so a second call reports only what was
// sent since. For requests A, B, A, taking A returns 2 and leaves B.
int SocialFixture::TakeSent(int sid) {
  int count = 0;
  for (auto it = sent.begin(); it != sent.end();) {
    if (it->sid == sid) {
      ++count;
      it = sent.erase(it);
    } else {
      ++it;
    }
  }
  return count;
}

void SocialFixture::AnswerBoard(int board, const std::vector<Row>& rows) {
  std::string json = "[";
  for (const Row& r : rows) {
    // The opening bracket is one character, so a longer text already holds a row and needs a
    // comma. One row gives [[42,"Mira",3,7]]. Names go in unescaped and must hold no quotes.
    if (json.size() > 1) json += ',';
    json += "[" + std::to_string(r.key) + ",\"" + r.name + "\"," + std::to_string(r.role) + "," +
            std::to_string(r.value) + "]";
  }
  json += "]";
  if (board == 0) {
    service->GetWorldWinGamesBoardFinish(1, json);
  } else {
    service->GetWorldWinMoneyBoardFinish(1, json);
  }
  Deliver();
  Step();
}

// The exchange has two stages: delivering the graph's friends may trigger the server request, and
// serverRows are used only if it did. That request is taken out of sent here.
void SocialFixture::AnswerFriends(const std::string& graphJson, const std::string& serverRows) {
  social->Answer(MyFBMgr::kTagGetFriends, graphJson);
  Deliver();
  if (TakeSent(eSIDGetFriend) > 0) service->GetFriendFinish(1, serverRows);
  Deliver();
  Step();
}

void SocialFixture::LinkAs(const std::string& name) {
  Link();
  role->SetName(name.c_str());
  role->SetFacebookToken("fb-user-1");
  role->Refresh();
}

std::vector<std::string> SocialFixture::RowTexts(vx::ui::ListView* list,
                                                 const std::vector<const char*>& names) {
  std::vector<std::string> out;
  for (vx::ui::Widget* item : list->GetItems()) {
    std::string line;
    // The bar depends on the line so far, not on the column: empty texts at the start leave no
    // bar.
    for (const char* name : names) line += (line.empty() ? "" : "|") + TextOf(item, name);
    out.push_back(line);
  }
  return out;
}

}  // namespace socialtest
