// UIFriend.
#include "UI/UIFriend.h"

#include <algorithm>
#include <cstdio>
#include <list>

#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Data/ContentIds.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Engine/assets/Texture.h"
#include "Engine/scene/Sprite.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/Text.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyFBMgr.h"
#include "Service/MyServiceMgr.h"
#include "UI/FriendPicture.h"

namespace {
// Runs the friends panel: the friend list, the sign-in button and the choice between the local and
// the server profile. InitUI finds the nodes and keeps a row template; afterwards RunUI commands
// and button touches drive the panel. Friends are requested through MyFBMgr, and
// eUIRunFriendDataReady makes RefreshUI rebuild the rows from the global data, with pictures
// following one by one through OnPicture. A look-up result waits in pdData_ until Update opens the
// choice, and the side held in dataFrom_ is linked only after OK and then yes.
constexpr const char* kLayout = "UI/FBFriends.csb";
constexpr const char* kRoot = "Friends_UI";
constexpr const char* kHome = "Friends_Home";
constexpr const char* kSignIn = "Friends_FBSignIn";
constexpr const char* kInvite = "Friends_Button";
constexpr const char* kList = "Friends_ListView";
constexpr const char* kRow = "Friends_Panel_2";
constexpr const char* kRowName = "Friends_Panel_Name";
constexpr const char* kRowLevel = "Friends_Panel_Lv";
constexpr const char* kRowGames = "Friends_Panel_FieldNb";
constexpr const char* kRowIcon = "Friends_Panel_Icon";
constexpr const char* kRowWinRate = "Friends_Panel_WinPa";
constexpr const char* kRowPicture = "Friends_Panel_FBIconBox";
constexpr const char* kCount = "Friends_NB";
constexpr const char* kBonusCount = "Friends_FBADNB";
constexpr const char* kOptions = "Friends_DataOptions";
constexpr const char* kOptionsOK = "Friends_DataOptions_OK";
constexpr const char* kLocalCheck = "Friends_LD_Check";
constexpr const char* kServerCheck = "Friends_CD_Check";
constexpr const char* kLocalLevel = "Friends_LD_LV";
constexpr const char* kLocalGames = "Friends_LD_EventNB";
constexpr const char* kLocalCoins = "Friends_LD_GNB";
constexpr const char* kLocalDiamonds = "Friends_LD_MNB";
constexpr const char* kLocalRoles = "Friends_LD_RoleNB";
constexpr const char* kServerLevel = "Friends_CD_LV";
constexpr const char* kServerGames = "Friends_CD_EventNB";
constexpr const char* kServerCoins = "Friends_CD_GNB";
constexpr const char* kServerDiamonds = "Friends_CD_MNB";
constexpr const char* kServerRoles = "Friends_CD_RoleNB";
constexpr const char* kMessage = "Friends_Message";
constexpr const char* kLocalMessage = "Friends_LD_Message";
constexpr const char* kServerMessage = "Friends_CD_Message";
constexpr const char* kYes = "Friends_M_Y";
constexpr const char* kNo = "Friends_M_N";
// Holds each node name above. LayoutNeeds hands the list out, so a node newly looked up in this
// file belongs here too.
constexpr const char* kNodes[] = {kRoot,        kHome,          kSignIn,         kInvite,
                                  kList,        kRow,           kRowName,        kRowLevel,
                                  kRowGames,    kRowIcon,       kRowWinRate,     kRowPicture,
                                  kCount,       kBonusCount,    kOptions,        kOptionsOK,
                                  kLocalCheck,  kServerCheck,   kLocalLevel,     kLocalGames,
                                  kLocalCoins,  kLocalDiamonds, kLocalRoles,     kServerLevel,
                                  kServerGames, kServerCoins,   kServerDiamonds, kServerRoles,
                                  kMessage,     kLocalMessage,  kServerMessage,  kYes,
                                  kNo};
constexpr ContentNeeds::Layout kNeeds[] = {{kLayout, kNodes, {}}};

constexpr float kHeadScale = 0.5F;
// The two choice buttons show their state by opacity alone: the chosen one is opaque, the other
// fully transparent.
constexpr uint8_t kChecked = 255;
constexpr uint8_t kUnchecked = 0;

// HookButton gives each button its tag and OnButton switches on it, so the values must differ from
// each other.
enum ButtonTag : int { kTagHome = 1, kTagSignIn, kTagInvite, kTagOK, kTagLocal, kTagServer, kTagYes, kTagNo };

const std::string& Msg(uint16_t row) {
  return MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(row);
}

// The format "dd" stands for the two integers that follow, played first and won second.
std::string Games(int32_t played, int32_t won) {
  return MyFormat::Template(Msg(ContentIds::kMsgGames), "dd", played, won);
}

}  // namespace

UIFriend* UIFriend::create() {
  return vx::CreateNode<UIFriend>();
}

std::span<const ContentNeeds::Layout> UIFriend::LayoutNeeds() {
  return kNeeds;
}

std::string UIFriend::WinRate(int32_t won, int32_t played) {
  // No games played gives "0.0%" instead of a division by zero; 1 won of 3 gives "33.3%", and 10
  // of 10 "100.0%".
  const float rate = played < 1 ? 0.0F : static_cast<float>(won) / static_cast<float>(played) * 100.0F;
  char text[32];
  std::snprintf(text, sizeof text, "%3.1f%%", static_cast<double>(rate));
  return text;
}

void UIFriend::InitData() {
  friendCount_ = 0;
  dataChoicePending_ = false;
  // Update has to run for the panel to notice a waiting look-up result.
  ScheduleUpdate();
}

void UIFriend::InitUI() {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  root_ = FindWidget<vx::Node>(layout, kRoot);
  const auto onButton = [this](vx::Ref* s, vx::ui::TouchEventType t) { OnButton(s, t); };
  HookButton(root_, kHome, kTagHome, onButton);
  HookButton(root_, kInvite, kTagInvite, onButton);
  HookButton(root_, kOptionsOK, kTagOK, onButton);
  HookButton(root_, kYes, kTagYes, onButton);
  HookButton(root_, kNo, kTagNo, onButton);
  signIn_ = HookButton(root_, kSignIn, kTagSignIn, onButton);
  localCheck_ = HookButton(root_, kLocalCheck, kTagLocal, onButton);
  serverCheck_ = HookButton(root_, kServerCheck, kTagServer, onButton);
  list_ = FindWidget<vx::ui::ListView>(root_, kList);
  auto* row = FindWidget<vx::ui::Widget>(root_, kRow);
  // Cloned before the list is emptied of the layout's own row; RefreshUI clones this copy once for
  // each friend.
  rowTemplate_ = row->Clone();
  list_->RemoveAllItems();  // the template is the list's one item in the layout
  options_ = FindWidget<vx::Node>(root_, kOptions);
  message_ = FindWidget<vx::Node>(root_, kMessage);
  localMessage_ = FindWidget<vx::Node>(root_, kLocalMessage);
  serverMessage_ = FindWidget<vx::Node>(root_, kServerMessage);

  ShowBonusCount();
  options_->SetVisible(false);
  message_->SetVisible(false);
  localMessage_->SetVisible(false);
  // Friend data loaded before the panel was built is shown at once. This needs list_ and
  // rowTemplate_, so it stays below their set-up.
  if (MySingleton<MyGlobalDataMgr>::GetInstance()->friendDataLoaded_) RefreshUI();
  // Gives dataFrom_ a defined value, the server's side, in case the player presses OK without
  // touching either choice.
  SelectedDataFrom(ePDDataFromServer);
}

bool UIFriend::RunUI(UIRunType type, void* arg1, void* arg2) {
  (void)arg2;
  switch (type) {
    case eUIRunShowFriend:
      // A null pointer counts as false and hides the panel.
      Show(arg1 != nullptr && *static_cast<bool*>(arg1));
      return true;
    case eUIRunFriendDataReady:
      RefreshUI();
      return true;
    case eUIRunFBLinkState:
      signIn_->SetVisible(arg1 != nullptr && *static_cast<bool*>(arg1));
      // The requester is named before the request is made, so it is already set whenever the
      // answer comes.
      MySingleton<MyUIMgr>::GetInstance()->SetFriendsRequester(eUIFriend);
      MySingleton<MyFBMgr>::GetInstance()->FBGetFriends();
      return true;
    case eUIRunFBIDResult:
      // Unlike the flag commands, this one cannot do without its argument: null returns false and
      // leaves an earlier result as it was.
      if (arg1 == nullptr) return false;
      // Copied, because Update shows it later, when the caller's data may be gone.
      pdData_ = *static_cast<const PDData*>(arg1);
      dataChoicePending_ = true;
      return true;
    default:
      return UnknownCommand(type);
  }
}

void UIFriend::Update(float dt) {
  (void)dt;
  if (!dataChoicePending_) return;
  // Cleared first, so one result opens the choice once. If two results arrive before an update,
  // only the later one is shown.
  dataChoicePending_ = false;
  // The choice opens even if the panel was hidden when the result came.
  SetVisible(true);
  options_->SetVisible(true);
  signIn_->SetVisible(false);
  SetDataSelectUI();
}

void UIFriend::Show(bool show) {
  if (!show) {
    SetVisible(false);
    return;
  }
  // A linked player gets a fresh request, and RefreshUI shows the list when the data is ready. An
  // unlinked one sees the sign-in button and no list.
  if (MySingleton<MyRoleKeep>::GetInstance()->IsLinked()) {
    signIn_->SetVisible(false);
    MySingleton<MyUIMgr>::GetInstance()->SetFriendsRequester(eUIFriend);
    MySingleton<MyFBMgr>::GetInstance()->FBGetFriends();
  } else {
    signIn_->SetVisible(true);
    list_->SetVisible(false);
  }
  SetVisible(true);
}

void UIFriend::OnButton(vx::Ref* sender, vx::ui::TouchEventType type) {
  // Only a completed touch counts; the other touch events return before the switch and the click
  // sound.
  if (type != vx::ui::TouchEventType::kEnded) return;
  // The cast relies on this handler being hooked to nodes only, as InitUI does.
  switch (static_cast<vx::Node*>(sender)->GetTag()) {
    case kTagHome:
      // The choice and its question are closed too, so they are not still open when the panel is
      // shown again. Nothing is linked on this way out.
      options_->SetVisible(false);
      message_->SetVisible(false);
      SetVisible(false);
      break;
    case kTagSignIn:
      // Account creation is switched off before the link starts, so FBLink does not run with a
      // mode left from elsewhere.
      MySingleton<MyFBMgr>::GetInstance()->SetCreateAccountMode(false);
      MySingleton<MyFBMgr>::GetInstance()->FBLink();
      break;
    case kTagInvite:
      MySingleton<MyFBMgr>::GetInstance()->FBInviteFriendsWithDialog();
      break;
    case kTagLocal:
      SelectedDataFrom(ePDDataFromLocal);
      break;
    case kTagServer:
      SelectedDataFrom(ePDDataFromServer);
      break;
    case kTagOK:
      // OK only asks for confirmation, with the message that fits the chosen side; the profile is
      // untouched until yes.
      message_->SetVisible(true);
      localMessage_->SetVisible(dataFrom_ == ePDDataFromLocal);
      serverMessage_->SetVisible(dataFrom_ == ePDDataFromServer);
      break;
    case kTagYes:
      // Acts on the side chosen last, the same one the message named.
      ActiveData(dataFrom_);
      message_->SetVisible(false);
      options_->SetVisible(false);
      break;
    case kTagNo:
      // Only the question closes: the choice stays open with its marks unchanged, so the player
      // can pick again.
      message_->SetVisible(false);
      break;
    default:
      break;
  }
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
}

// Sets the stored side and both marks together, so the side the player sees marked is the one that
// OK and yes use.
void UIFriend::SelectedDataFrom(PDDataFromType from) {
  dataFrom_ = from;
  localCheck_->SetOpacity(from == ePDDataFromLocal ? kChecked : kUnchecked);
  serverCheck_->SetOpacity(from == ePDDataFromServer ? kChecked : kUnchecked);
}

void UIFriend::ActiveData(PDDataFromType from) {
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  // The id found by the look-up goes into the local profile first, so it is already there when
  // LinkFacebook is called.
  role->SetFacebookID(MySingleton<MyGlobalDataMgr>::GetInstance()->foundFacebookID_.c_str());
  role->Refresh();
  // True stands for keeping the server's profile, false for keeping the local one.
  MySingleton<MyServiceMgr>::GetInstance()->LinkFacebook(from == ePDDataFromServer);
}

// Fills both columns of the choice: the server's from the stored summary, the local one from the
// profile as it is now. Later profile changes do not show until this runs again.
void UIFriend::SetDataSelectUI() {
  auto set = [this](const char* name, const std::string& text) {
    FindWidget<vx::ui::Text>(root_, name)->SetString(text);
  };
  set(kServerLevel, std::to_string(pdData_.level_));
  set(kServerGames, Games(pdData_.allGames_, pdData_.winGames_));
  set(kServerCoins, std::to_string(pdData_.money_));
  set(kServerDiamonds, std::to_string(pdData_.diamond_));
  set(kServerRoles, std::to_string(pdData_.roleCount_));

  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  const PlayerBaseInfo& base = role->GetBaseInfo();
  set(kLocalLevel, std::to_string(role->GetLevel()));
  set(kLocalGames, std::to_string(base.allGames_) + Msg(ContentIds::kMsgFriendsPlayed) + " " +
                       std::to_string(base.winGames_) + Msg(ContentIds::kMsgFriendsWon));
  set(kLocalCoins, std::to_string(base.money_));
  set(kLocalDiamonds, std::to_string(base.diamond_));
  // One character per role, with '1' for an owned one: "1101" counts as 3. The server's roleCount_
  // is counted the same way, so the two columns compare.
  const std::string& owned = role->GetRoleOwnKeep().GetFlags();
  set(kLocalRoles, std::to_string(std::count(owned.begin(), owned.end(), '1')));
}

// Rebuilds the list from nothing, so it can run any number of times without doubling rows.
void UIFriend::RefreshUI() {
  list_->RemoveAllItems();
  // Held in a local list, so nothing called in the loop can change what is being walked.
  const std::list<FriendData> friends = MySingleton<MyGlobalDataMgr>::GetInstance()->GetFriendDataList();
  friendCount_ = static_cast<int32_t>(friends.size());
  MyRoleDataMgr* roles = MySingleton<MyRoleDataMgr>::GetInstance();
  for (const FriendData& f : friends) {
    vx::RefPtr<vx::ui::Widget> row = rowTemplate_->Clone();
    FindWidget<vx::ui::Text>(row.get(), kRowName)->SetString(f.name_);
    FindWidget<vx::ui::Text>(row.get(), kRowLevel)->SetString(std::to_string(f.level_));
    FindWidget<vx::ui::Text>(row.get(), kRowGames)->SetString(Games(f.allGames_, f.winGames_));
    auto* icon = FindWidget<vx::ui::Layout>(row.get(), kRowIcon);
    icon->SetBackgroundImage(roles->GetData(static_cast<uint16_t>(f.roleID_))->RoleHeadPath);
    icon->SetScale(kHeadScale);
    FindWidget<vx::ui::Text>(row.get(), kRowWinRate)->SetString(WinRate(f.winGames_, f.allGames_));
    // The reply is tied to this panel's life handle: one that comes after the panel is gone is dropped.
    FriendPicture::Fetch(f.pictureUrl_, f.facebookID_, life_,
                         [this](const std::string& id, vx::Texture* texture) { OnPicture(id, texture); });
    list_->PushBackCustomItem(row.get());
    // The map holds its own reference, so a row dropped from the list lives on here without a
    // parent, which is what OnPicture tests for. A friend listed again replaces the old row under
    // the same id.
    rows_[f.facebookID_] = row;
  }
  list_->RefreshView();
  list_->SetVisible(true);
  FindWidget<vx::ui::Text>(root_, kCount)->SetString(std::to_string(friendCount_));

  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  // The stored number only ever rises here: with 10 stored, a list of 8 sends nothing and a list
  // of 12 sends 12. A list of 70000 would be sent as 65535.
  if (role->GetBaseInfo().friendNumber_ < friendCount_) {
    // The stored count is 16 bits wide.
    MySingleton<MyServiceMgr>::GetInstance()->SetFriendNumber(
        static_cast<uint16_t>(std::min(friendCount_, 0xFFFF)));
    MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIInfo, eUIRunResetRoleList);
  }
  // Comes after the stored number may have been raised, because it reads that number and not the
  // list's length.
  ShowBonusCount();
}

void UIFriend::OnPicture(const std::string& facebookID, vx::Texture* texture) {
  auto found = rows_.find(facebookID);
  // A row the list no longer shows has been replaced or emptied away.
  if (found == rows_.end() || found->second->GetParent() == nullptr) return;
  vx::Sprite* sprite = vx::Sprite::CreateWithTexture(texture);
  // Without a sprite the row keeps whatever its picture box already shows.
  if (sprite == nullptr) return;
  sprite->SetPosition(vx::Vec2(kPictureX, kPictureY));
  // A second reply for the same row (the list was shown again) replaces the first picture.
  vx::Node* box = FindWidget<vx::Node>(found->second.get(), kRowPicture);
  box->RemoveAllChildren();
  box->AddChild(sprite);
}

// Shows the stored friend number, capped at kBonusFriends. It can differ from the count beside the
// list: after friends drop from 10 to 8 the list count is 8, while the stored number is still 10.
void UIFriend::ShowBonusCount() {
  const uint16_t count = MySingleton<MyRoleKeep>::GetInstance()->GetBaseInfo().friendNumber_;
  FindWidget<vx::ui::Text>(root_, kBonusCount)->SetString(std::to_string(std::min(count, kBonusFriends)));
}
