// UIRanking.
#include "UI/UIRanking.h"

#include <algorithm>
#include <cstdio>
#include <list>
#include <vector>

#include "Base/LayoutTimeline.h"
#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Data/ContentIds.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/Text.h"
#include "Keep/KeepClock.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyFBMgr.h"
#include "Service/MyServiceMgr.h"

namespace {
constexpr const char* kLayout = "UI/Ranking.csb";
constexpr const char* kLoadingLayout = "UI/LoadingAnim.csb";
constexpr const char* kRoot = "Ranking_UI";
constexpr const char* kLoadingRoot = "LoadingAnim_UI";
constexpr const char* kHome = "Ranking_Home";
constexpr const char* kFriendsTab = "Ranking_Friends";
constexpr const char* kWorldTab = "Ranking_World";
constexpr const char* kFriendsButton = "Ranking_FriendsButton";
constexpr const char* kWorldButton = "Ranking_WorldButton";
constexpr const char* kWin = "Ranking_Win";
constexpr const char* kMoney = "Ranking_Money";
constexpr const char* kSelfBox = "Ranking_SelfBox";
constexpr const char* kList = "Ranking_Player";
constexpr const char* kRow = "Ranking_PlayerBox";
constexpr const char* kRowName = "Ranking_Player_Name";
constexpr const char* kRowRank = "Ranking_Player_Rank";
constexpr const char* kRowFrame = "Ranking_Player_IconBox";
constexpr const char* kRowTitle = "Ranking_Player_Title";
constexpr const char* kRowValue = "Ranking_Player_A";
constexpr const char* kRowIcon = "Ranking_Player_Icon";
constexpr const char* kSelfName = "Ranking_Self_Name";
constexpr const char* kSelfRank = "Ranking_Self_Rank";
constexpr const char* kSelfTitle = "Ranking_Self_Title";
constexpr const char* kSelfValue = "Ranking_Self_A";
constexpr const char* kSelfIcon = "Ranking_Self_Icon";
// The node names this panel looks up, handed to callers through kNeeds. A FindWidget or HookButton
// call with a new name in this file needs its constant added here too, or the declared needs no
// longer match what the panel uses.
constexpr const char* kNodes[] = {kRoot,     kHome,      kFriendsTab, kWorldTab, kFriendsButton, kWorldButton,
                                  kWin,      kMoney,     kSelfBox,    kList,     kRow,           kRowName,
                                  kRowRank,  kRowFrame,  kRowTitle,   kRowValue, kRowIcon,       kSelfName,
                                  kSelfRank, kSelfTitle, kSelfValue,  kSelfIcon};
constexpr const char* kLoadingNodes[] = {kLoadingRoot};
constexpr ContentNeeds::Layout kNeeds[] = {{kLayout, kNodes, {}}, {kLoadingLayout, kLoadingNodes, {}}};

constexpr const char* kWinPicture = "Resources/UI/Ranking/ranking-02.png";
constexpr const char* kWinPictureOn = "Resources/UI/Ranking/ranking-02a.png";
constexpr const char* kMoneyPicture = "Resources/UI/Ranking/ranking-03.png";
constexpr const char* kMoneyPictureOn = "Resources/UI/Ranking/ranking-03a.png";
constexpr const char* kFirstFrame = "Resources/UI/Ranking/ranking-04a.png";
constexpr const char* kCaptionGames = "累積勝場：";
constexpr const char* kCaptionMoney = "累積獎金：";

// The chosen range tab goes to 11 and the other to 10, so the chosen one overlaps its neighbour.
// kTopZ lies above both, so moving the tabs never lifts them to the level of the home and money
// buttons.
constexpr int kFrontZ = 11;
constexpr int kBackZ = 10;
constexpr int kTopZ = 20;
constexpr float kHeadScale = 0.5F;
const vx::Color4B kOwnName{81, 249, 249, 255};
const vx::Color4B kCaption{255, 212, 0, 255};

// Button tags: which selection a press makes.
enum ButtonTag : int { kTagHome = 1, kTagWin, kTagMoney, kTagFriends, kTagWorld };

const std::string& Msg(uint16_t row) {
  return MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(row);
}

// Gives the minute within the hour in local time, 0 to 59. localtime_r fills the caller's own
// struct, so no shared static buffer is involved.
int MinuteOf(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_min;
}

}  // namespace

UIRanking* UIRanking::create() {
  return vx::CreateNode<UIRanking>();
}

// The span points at a constexpr array with static lifetime, so callers may keep it.
std::span<const ContentNeeds::Layout> UIRanking::LayoutNeeds() {
  return kNeeds;
}

// Step 0 means the amount was not shortened and prints as plain digits. Higher steps choose the
// unit text by offset: step 1 takes the row kMsgFirstUnit itself, step 2 the row after it, so the
// unit rows must stay consecutive and in ascending order.
std::string UIRanking::FormatMoney(int64_t value) {
  const MyFormat::Shortened cut = MyFormat::Shorten(value);
  if (cut.step == 0) return std::to_string(value);
  char text[96];
  // The cast makes the argument match %lld on platforms where int64_t is a plain long. snprintf
  // bounds the result to the buffer, terminator included.
  std::snprintf(text, sizeof text, "%lld%s", static_cast<long long>(cut.value),
                Msg(static_cast<uint16_t>(ContentIds::kMsgFirstUnit + cut.step - 1)).c_str());
  return text;
}

void UIRanking::InitData() {
  range_ = eRankRangeWorld;
  content_ = eRankContentWinGames;
  rankType_ = 0;
  visible_ = false;
  refreshPending_ = false;
  resetTime_ = 0;
  // Redrawing depends on this: refreshPending_ is acted on in Update alone, so without the
  // schedule a table would stay behind its loading animation.
  ScheduleUpdate();
}

void UIRanking::InitUI() {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  root_ = FindWidget<vx::Node>(layout, kRoot);
  const auto onButton = [this](vx::Ref* s, vx::ui::TouchEventType t) { OnButton(s, t); };
  HookButton(root_, kHome, kTagHome, onButton)->SetLocalZOrder(kTopZ);
  win_ = HookButton(root_, kWin, kTagWin, onButton);
  money_ = HookButton(root_, kMoney, kTagMoney, onButton);
  money_->SetLocalZOrder(kTopZ);
  HookButton(root_, kFriendsButton, kTagFriends, onButton);
  HookButton(root_, kWorldButton, kTagWorld, onButton);
  friendsTab_ = FindWidget<vx::ui::Widget>(root_, kFriendsTab);
  worldTab_ = FindWidget<vx::ui::Widget>(root_, kWorldTab);
  selfBox_ = FindWidget<vx::Node>(root_, kSelfBox);
  list_ = FindWidget<vx::ui::ListView>(root_, kList);
  auto* row = FindWidget<vx::ui::Widget>(root_, kRow);
  // The copy is taken before the list is emptied, and the RefPtr keeps it alive although it has no
  // parent. AddRow clones it again for each line, so the template itself is never filled in.
  rowTemplate_ = row->Clone();
  list_->RemoveAllItems();

  // The waiting animation covers the table it waits for.
  vx::Node* loading = LoadLayout(kLoadingLayout);
  const vx::Size size = list_->GetContentSize();
  // Half the list's size is added to its position to reach the middle: a list at (100, 50) sized
  // 400 by 300 puts the animation at (300, 200).
  loading->SetPosition(list_->GetPosition() + vx::Vec2(size.width / 2, size.height / 2));
  AddChild(loading);
  loadingNode_ = FindWidget<vx::Node>(loading, kLoadingRoot);
  loadingTimeline_ = LayoutTimeline::RunTimeline(kLoadingLayout, loadingNode_);
  // These calls come last because they use the tabs, buttons, self box and loading nodes found
  // above. They set the look of the default selection but fetch nothing; that waits for
  // Show(true).
  SelectRankRange(eRankRangeWorld);
  PlayLoadingAnimation(true);
  SelectRankContent(eRankContentWinGames);
}

bool UIRanking::RunUI(UIRunType type, void* arg1, void* arg2) {
  switch (type) {
    case eUIRunShow:
      // arg1 points to a bool, and a null pointer counts as a request to hide.
      Show(arg1 != nullptr && *static_cast<bool*>(arg1));
      return true;
    case eUIRunFriendDataReady:
    case eUIRunBoardDataReady:
      // Data that arrives while the panel is hidden causes no redraw. It isn't lost, because the
      // next Show(true) checks the loaded flags and raises the refresh itself.
      if (visible_) refreshPending_ = true;
      return true;
    default:
      (void)arg2;
      return UnknownCommand(type);
  }
}

// Refreshing here rather than inside Show matters for the order: Show ends by starting the loading
// animation, and the redraw on a later frame stops it again. The flag is cleared last, so
// RefreshUI must not raise it for a further pass.
void UIRanking::Update(float dt) {
  (void)dt;
  if (!refreshPending_) return;
  EnableAllButton(true);
  RefreshUI();
  refreshPending_ = false;
}

// Acts on the finished press. The selection is changed before Show(true), because Show reads
// range_ and content_ to decide which table to prepare. The click sounds for home as well, after
// the panel has been hidden.
void UIRanking::OnButton(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded) return;
  switch (static_cast<vx::Node*>(sender)->GetTag()) {
    case kTagHome:
      Show(false);
      break;
    case kTagWin:
      SelectRankContent(eRankContentWinGames);
      Show(true);
      break;
    case kTagMoney:
      SelectRankContent(eRankContentWinMoney);
      Show(true);
      break;
    case kTagFriends:
      SelectRankRange(eRankRangeFriends);
      Show(true);
      break;
    case kTagWorld:
      SelectRankRange(eRankRangeWorld);
      Show(true);
      break;
    default:
      break;
  }
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
}

// Records the range and reorders the tabs without loading anything; the caller follows with
// Show(true) to bring in the matching table.
void UIRanking::SelectRankRange(RankRangeType range) {
  range_ = range;
  friendsTab_->SetLocalZOrder(range == eRankRangeFriends ? kFrontZ : kBackZ);
  worldTab_->SetLocalZOrder(range == eRankRangeWorld ? kFrontZ : kBackZ);
}

// The chosen button gets its highlighted picture for both of the first two textures, so pressing
// it again doesn't change its look. The other button shows the highlight for its second texture
// only.
void UIRanking::SelectRankContent(RankContentType content) {
  content_ = content;
  if (content == eRankContentWinGames) {
    win_->LoadTextures(kWinPictureOn, kWinPictureOn, "");
    money_->LoadTextures(kMoneyPicture, kMoneyPictureOn, "");
  } else {
    win_->LoadTextures(kWinPicture, kWinPictureOn, "");
    money_->LoadTextures(kMoneyPictureOn, kMoneyPictureOn, "");
  }
}

// Covers the two tabs and the two content buttons. Home is left out, so this call does not block
// closing the panel while a board is being fetched.
void UIRanking::EnableAllButton(bool enable) {
  for (vx::ui::Widget* widget :
       {friendsTab_, worldTab_, static_cast<vx::ui::Widget*>(win_), static_cast<vx::ui::Widget*>(money_)})
    widget->SetEnabled(enable);
}

// The self box is the inverse of the animation: it is hidden while a table is awaited, so the
// player's line from the previous table isn't shown beside the new selection.
void UIRanking::PlayLoadingAnimation(bool play) {
  loading_ = play;
  loadingNode_->SetVisible(play);
  selfBox_->SetVisible(!play);
  if (play) {
    LayoutTimeline::Play(loadingTimeline_, "", true);
  } else {
    LayoutTimeline::Pause(loadingTimeline_);
  }
}

void UIRanking::Show(bool show) {
  if (!show) {
    // Closing puts the selection back to world and matches won, so the next opening starts there
    // whatever was viewed last. The animation is paused too, so it doesn't run on a hidden panel.
    SelectRankContent(eRankContentWinGames);
    SelectRankRange(eRankRangeWorld);
    visible_ = false;
    SetVisible(false);
    PlayLoadingAnimation(false);
    return;
  }
  // Numbers the four tables as content plus twice the range: world by wins is 0, world by coins 1,
  // friends by wins 2 and friends by coins 3.
  rankType_ = GetRankTypeFromSelected();
  // Old rows go at once, so the previous table isn't visible under the loading animation.
  list_->RemoveAllItems();
  if (range_ == eRankRangeWorld) {
    ShowWorld();
  } else {
    ShowFriends();
  }
  visible_ = true;
  SetVisible(true);
  PlayLoadingAnimation(true);
}

// Has three outcomes: a loaded board is redrawn on the next Update, a board already asked for is
// simply waited for, and otherwise a request goes out. In the last two cases eUIRunBoardDataReady
// triggers the redraw.
void UIRanking::ShowWorld() {
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  // The boards are fetched again once the minute of the clock has moved on.
  const auto now = static_cast<std::time_t>(KeepClock::Now());
  // Moving from 10:05:59 to 10:06:01 drops the boards, while 10:05:01 to 10:05:59 keeps them. The
  // check must precede the IsRankRequested test below, which decides whether to fetch.
  if (resetTime_ >= 0 && MinuteOf(now) != MinuteOf(resetTime_)) {
    global->ResetRankData();
    resetTime_ = now;
  }
  // The content value doubles as the board index, 0 for wins and 1 for coins, so each board has
  // its own requested and loaded state.
  const int board = content_;
  if (global->IsRankRequested(board)) {
    if (global->IsRankLoaded(board)) refreshPending_ = true;
    return;
  }
  // The buttons stay disabled until Update handles a pending refresh. If the panel is closed
  // before the answer comes, the refresh after a later Show enables them.
  EnableAllButton(false);
  // Marked before the service call, so showing the same board again while the answer is on its way
  // doesn't send a second request.
  global->SetRankRequested(board, true);
  global->SetRankIndex(board);
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  if (board == eRankContentWinGames) {
    service->GetWorldWinGamesBoard();
  } else {
    service->GetWorldWinMoneyBoard();
  }
}

void UIRanking::ShowFriends() {
  // An unlinked player has no friends to fetch, and loaded friend data can be reused; either way
  // the table is drawn on the next Update without a request.
  if (!MySingleton<MyRoleKeep>::GetInstance()->IsLinked() ||
      MySingleton<MyGlobalDataMgr>::GetInstance()->friendDataLoaded_) {
    refreshPending_ = true;
    return;
  }
  // The requester is set before the fetch starts, so it is already in place however soon the
  // answer comes.
  MySingleton<MyUIMgr>::GetInstance()->SetFriendsRequester(eUIRanking);
  MySingleton<MyFBMgr>::GetInstance()->FBGetFriends();
}

void UIRanking::RefreshUI() {
  // Show has emptied the list already, but a data-ready message can refresh a table that is on
  // screen, and its rows would otherwise appear twice.
  list_->RemoveAllItems();
  PlayLoadingAnimation(false);
  if (range_ == eRankRangeWorld) {
    RefreshWorld();
  } else {
    RefreshFriends();
  }
  list_->RefreshView();
}

void UIRanking::RefreshWorld() {
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  const int board = content_;
  // The emptiness test also protects rows.front() and the erase below, which need at least one
  // row.
  if (!global->IsRankLoaded(board) || global->GetRankList(board).empty()) return;
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  const bool linked = role->IsLinked();
  // The row loop below compares names with this shortened form to pick out the player's own line.
  const std::string ownName =
      MyFormat::FirstCharacters(linked ? role->GetName() : Msg(ContentIds::kMsgDefaultName), kNameLength);
  const PlayerBaseInfo& base = role->GetBaseInfo();
  const int64_t ownValue = board == eRankContentWinGames ? base.winGames_ : base.winMoney_;

  // The stored board stays whole: its first row, the player's own rank, is left out of a copy.
  std::vector<RankData> rows(global->GetRankList(board).begin(), global->GetRankList(board).end());
  SetSelfData(rows.front().key_, role->GetRoleID(), ownName, ownValue);
  rows.erase(rows.begin());
  // The line added for an unlinked player is sorted in by value. It is appended last and the sort
  // is stable, so it lands behind equals: 50 joining 90, 50, 30 becomes the third row. The rank in
  // the self box still comes from the board's first row.
  if (!linked) {
    RankData own;
    own.roleID_ = role->GetRoleID();
    own.name_ = Msg(ContentIds::kMsgDefaultName);
    own.value_ = ownValue;
    rows.push_back(own);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RankData& a, const RankData& b) { return a.value_ > b.value_; });
  }
  // Applied after the sort, so the lowest values are the ones cut: 100 rows plus the player's own
  // make 101, and the last one is not shown.
  const size_t shown = std::min(rows.size(), kMaxRows);
  for (size_t i = 0; i < shown; ++i)
    AddRow(static_cast<int>(i + 1), rows[i].roleID_, rows[i].name_, rows[i].value_, rows[i].name_ == ownName);
}

void UIRanking::RefreshFriends() {
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  const PlayerBaseInfo& base = role->GetBaseInfo();
  const bool byGames = content_ == eRankContentWinGames;
  if (!role->IsLinked()) {
    // With no friends to compare against, the player is ranked first in the self box and the list
    // stays empty.
    SetSelfData(1, role->GetRoleID(),
                MyFormat::FirstCharacters(Msg(ContentIds::kMsgDefaultName), kNameLength),
                byGames ? base.winGames_ : base.winMoney_);
    return;
  }
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  if (!global->friendDataLoaded_) return;
  // The player is added to a local copy, so repeated refreshes don't pile up own entries in the
  // stored friend list.
  std::list<FriendData> friends = global->GetFriendDataList();
  FriendData own;
  own.name_ = role->GetName();
  own.roleID_ = role->GetRoleID();
  own.winGames_ = base.winGames_;
  own.winMoney_ = base.winMoney_;
  friends.push_back(own);
  // std::list::sort is stable.
  if (byGames) {
    friends.sort([](const FriendData& a, const FriendData& b) { return a.winGames_ > b.winGames_; });
  } else {
    friends.sort([](const FriendData& a, const FriendData& b) { return a.winMoney_ > b.winMoney_; });
  }
  // Ranks are positions in the sorted list, starting at 1, so equal values still get different
  // ranks. The self box is filled after the loop because the player's rank is known only then.
  int rank = 0;
  int ownRank = 0;
  for (const FriendData& f : friends) {
    ++rank;
    const bool isOwn = f.name_ == own.name_;
    if (isOwn) ownRank = rank;
    AddRow(rank, f.roleID_, f.name_, byGames ? f.winGames_ : f.winMoney_, isOwn);
  }
  SetSelfData(ownRank, own.roleID_, own.name_, byGames ? own.winGames_ : own.winMoney_);
}

void UIRanking::AddRow(int rank, int roleID, const std::string& name, int64_t value, bool isOwn) {
  vx::ui::Widget* row = rowTemplate_->Clone();
  list_->PushBackCustomItem(row);
  SetListData(row, rank, roleID, name, value, isOwn);
}

// Expects a fresh clone of the template: the own-name colour and the first-place frame are set
// when they apply but never set back, so a reused row would keep them.
void UIRanking::SetListData(vx::ui::Widget* row, int rank, int roleID, const std::string& name, int64_t value,
                            bool isOwn) {
  auto* nameText = FindWidget<vx::ui::Text>(row, kRowName);
  nameText->SetString(name);
  if (isOwn) nameText->SetTextColor(kOwnName);
  FindWidget<vx::ui::Text>(row, kRowRank)->SetString(std::to_string(rank));
  if (rank == 1) FindWidget<vx::ui::ImageView>(row, kRowFrame)->LoadTexture(kFirstFrame);
  auto* title = FindWidget<vx::ui::Text>(row, kRowTitle);
  SetValueTexts(title, FindWidget<vx::ui::Text>(row, kRowValue),
                content_ == eRankContentWinGames ? kCaptionGames : kCaptionMoney, value);
  title->SetTextColor(kCaption);
  SetHead(FindWidget<vx::ui::Layout>(row, kRowIcon), roleID, false);
}

void UIRanking::SetSelfData(int rank, int roleID, const std::string& name, int64_t value) {
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  // Without a Facebook token the passed name is replaced by the default one, whatever the caller
  // supplied.
  const bool hasSocialUser = !role->GetFacebookToken().empty();
  FindWidget<vx::ui::Text>(root_, kSelfName)
      ->SetString(hasSocialUser ? name : Msg(ContentIds::kMsgDefaultName));
  FindWidget<vx::ui::Text>(root_, kSelfRank)->SetString(std::to_string(rank));
  const uint16_t caption =
      content_ == eRankContentWinGames ? ContentIds::kMsgRankGames : ContentIds::kMsgRankMoney;
  SetValueTexts(FindWidget<vx::ui::Text>(root_, kSelfTitle), FindWidget<vx::ui::Text>(root_, kSelfValue),
                Msg(caption), value);
  SetHead(FindWidget<vx::ui::Layout>(root_, kSelfIcon), roleID, true);
}

void UIRanking::SetValueTexts(vx::ui::Text* title, vx::ui::Text* value, const std::string& caption,
                              int64_t amount) {
  title->SetString(caption);
  // Wins are printed in full, while coins go through FormatMoney. The choice follows content_, so
  // the selection must match the data being drawn.
  value->SetString(content_ == eRankContentWinGames ? std::to_string(amount) : FormatMoney(amount));
}

void UIRanking::SetHead(vx::ui::Layout* panel, int roleID, bool realRole) {
  // Role 0 leaves the panel's picture and scale as they are.
  if (roleID == 0) return;
  // Until the game is published every other player wears the first role's head.
  const int shown = realRole || MySingleton<MyGlobalDataMgr>::GetInstance()->published_ ? roleID : 1;
  panel->SetBackgroundImage(
      MySingleton<MyRoleDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(shown))->RoleHeadPath);
  panel->SetScale(kHeadScale);
}
