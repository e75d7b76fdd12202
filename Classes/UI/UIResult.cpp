// UIResult.
#include "UI/UIResult.h"

#include <cstdio>
#include <cstdlib>

#include "Base/Later.h"
#include "Base/LayoutTimeline.h"
#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Battle/MatchRules.h"
#include "Data/ContentIds.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/SocialPlugin.h"
#include "Engine/platform/UrlOpener.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/Text.h"
#include "Keep/ExtraKeep.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/PlayerBaseInfo.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "Scene/WaitScene.h"
#include "Service/MyFBMgr.h"
#include "Service/MyPlatformInterfaceMgr.h"
#include "Service/MyServiceMgr.h"

namespace {
// Presents the outcome of a match as a queue of animations and then opens its buttons. SetData
// fills the texts and queues the win or lose animation, a level-up banner and an unlock animation
// as needed; OnAnimFinish plays one entry each time it is called. When the queue is empty it may
// push a rating prompt, shows the waiting notices and sets buttonsActive_, before which
// UITouchEvent ignores presses. A press can leave for the waiting scene, share the player's
// record, or show a video advert, whose reward ScheduleReward hands to PushNotify after a delay.
constexpr const char* kLayout = "UI/Result.csb";
constexpr const char* kLevelUpLayout = "UI/GameLevelUp.csb";
constexpr const char* kRoot = "Result_UI";
// By button tag.
constexpr const char* kButtonNames[] = {"Result_Home", "Result_GetG", "Result_GetM", "Result_Again",
                                        "Result_FBShare"};
constexpr const char* kMessage1 = "Result_Message1_1";
constexpr const char* kStreak = "Result_Win_Message1_2";
constexpr const char* kMessage2 = "Result_Message2_1";
constexpr const char* kCombo = "Result_Win_Message2_2";
constexpr const char* kMoney = "Result_MoneyNB";
constexpr const char* kExp = "Result_ExpNB";
constexpr const char* kUnlocks[] = {"Result_Unlock1", "Result_Unlock2", "Result_Unlock3"};
constexpr const char* kWin = "Result_Win";
constexpr const char* kLose = "Result_Lose";
constexpr const char* kWinAnim = "GameWin";
constexpr const char* kLoseAnim = "GameLose";
constexpr const char* kWinUnlockAnim = "GameWinLock";
constexpr const char* kLoseUnlockAnim = "GameLoseLock";
constexpr auto kNodes = ContentNeeds::Names(
    {kRoot}, kButtonNames, {kMessage1, kStreak, kMessage2, kCombo, kMoney, kExp}, kUnlocks, {kWin, kLose});
constexpr const char* kAnimations[] = {kWinAnim, kLoseAnim, kWinUnlockAnim, kLoseUnlockAnim};
constexpr ContentNeeds::Layout kNeeds[] = {{kLayout, kNodes, kAnimations}};

constexpr int kLevelUpZ = 60000;
constexpr float kMessageWinY = 725;
constexpr float kMessageLoseY = 700;
constexpr int kDiamondOdds = 9;     // r of 0..99 at most this: the diamond video is offered
constexpr int kRankOdds = 20;       // r of 0..99 above this: no rating prompt
constexpr size_t kNoticeText = 64;  // notice texts are cut to 63 characters

// Builds a notice from its table row, but takes the description from the caller, so that a text
// with a filled-in amount can replace the row's own. The actions stay unset; CheckShowRank adds
// one afterwards.
NoticeData NoticeFrom(int type, const std::string& description) {
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(type);
  NoticeData notice;
  notice.type_ = row->NotifyType;
  notice.showType_ = row->NotifyShowType;
  notice.title_ = row->Title.substr(0, kNoticeText - 1);
  notice.description_ = description.substr(0, kNoticeText - 1);
  return notice;
}

void DimButton(vx::ui::Button* button) {
  if (button == nullptr) return;
  button->SetBright(false);
  button->SetEnabled(false);
}
}  // namespace

UIResult* UIResult::create() {
  return vx::CreateNode<UIResult>();
}

std::span<const ContentNeeds::Layout> UIResult::LayoutNeeds() {
  return kNeeds;
}

void UIResult::InitData() {
  adUsed_ = false;
}

void UIResult::InitUI() {
  layout_ = LoadLayout(kLayout);
  AddChild(layout_);
  timeline_ = LayoutTimeline::RunTimeline(kLayout, layout_);
  // The end of each animation on this timeline calls OnAnimFinish, which is what moves the queue
  // forward.
  LayoutTimeline::SetFinishCallback(timeline_, [this] { OnAnimFinish(); });
  LayoutTimeline::Pause(timeline_);
  root_ = FindWidget<vx::Node>(layout_, kRoot);
  for (int tag = 0; tag < static_cast<int>(buttons_.size()); ++tag) {
    buttons_[tag] = FindWidget<vx::ui::Button>(root_, kButtonNames[tag]);
    buttons_[tag]->AddTouchEventListener(
        [this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEvent(s, t); });
    // The tag equals the index in kButtonNames; UITouchEvent picks its action by it, so the order
    // of the names must match the tag constants.
    buttons_[tag]->SetTag(tag);
  }
  message1_ = FindWidget<vx::ui::Text>(root_, kMessage1);
  streak_ = FindWidget<vx::ui::Text>(root_, kStreak);
  message2_ = FindWidget<vx::Node>(root_, kMessage2);
  combo_ = FindWidget<vx::ui::Text>(root_, kCombo);
  money_ = FindWidget<vx::ui::Text>(root_, kMoney);
  exp_ = FindWidget<vx::ui::Text>(root_, kExp);
  for (size_t i = 0; i < unlock_.size(); ++i) unlock_[i] = FindWidget<vx::ui::ImageView>(root_, kUnlocks[i]);
  RandomAdButton();
}

vx::ui::Button* UIResult::GetButton(int tag) const {
  return tag >= 0 && tag < static_cast<int>(buttons_.size()) ? buttons_[tag] : nullptr;
}

// Offers one of the two video rewards, never both. The remainder is 0..99 and values 0 to 9 choose
// the diamond, so about 10 times in 100 it is the diamond button.
void UIResult::RandomAdButton() {
  const bool diamond = lrand48() % 100 <= kDiamondOdds;
  buttons_[kGetCoins]->SetVisible(!diamond);
  buttons_[kGetDiamond]->SetVisible(diamond);
}

void UIResult::SetWinLoseType(WinLoseType outcome) {
  won_ = outcome == eWin;
  FindWidget<vx::Node>(root_, kWin)->SetVisible(won_);
  FindWidget<vx::Node>(root_, kLose)->SetVisible(!won_);
  message2_->SetVisible(won_);
  // Only the height changes: the line stands at 725 after a win and at 700 after a loss, when the
  // second message is hidden.
  message1_->SetPosition(message1_->GetPosition().x, won_ ? kMessageWinY : kMessageLoseY);
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(won_ ? ContentIds::kSoundWin : ContentIds::kSoundLose,
                                                     false);
}

void UIResult::SetData(WinLoseType outcome, int32_t bestStreak, float comboPercent, int64_t coins,
                       int32_t exp) {
  // Touches are blocked until OnAnimFinish has worked through the whole queue.
  buttonsActive_ = false;
  // Has to come first: it sets won_, which selects the animation names below and later decides
  // whether CheckShowRank may prompt.
  SetWinLoseType(outcome);
  queue_.push_back({timeline_, won_ ? kWinAnim : kLoseAnim, 0});
  streak_->SetString(std::to_string(bestStreak));
  char combo[32];
  // One decimal and a percent sign: 87.5 becomes "87.5%" and 5 becomes "5.0%".
  std::snprintf(combo, sizeof combo, "%3.1f%%", static_cast<double>(comboPercent));
  combo_->SetString(combo);
  money_->SetString(MyFormat::Thousands(coins));
  exp_->SetString(std::to_string(exp));
  MySingleton<MyAudioMgr>::GetInstance()->PlayBG(ContentIds::kMusicResult);

  MyNoticeMgr* notices = MySingleton<MyNoticeMgr>::GetInstance();
  if (notices->HasBattleNotice(eNotifyLevelUp)) {
    vx::Node* banner = LoadLayout(kLevelUpLayout);
    AddChild(banner, kLevelUpZ);
    levelUp_ = LayoutTimeline::RunTimeline(kLevelUpLayout, banner);
    LayoutTimeline::SetFinishCallback(levelUp_, [this] { OnAnimFinish(); });
    // The banner waits at rest until its queue entry comes up, after the win or lose animation;
    // its sound is played at that moment too.
    LayoutTimeline::Pause(levelUp_);
    queue_.push_back({levelUp_, "", ContentIds::kSoundLevelUp});
  }
  // One bit per kind of unlock: 1 for a role, 2 for a skill, 4 for a stage. A role and a stage
  // together give 5.
  const int32_t bits = (notices->HasBattleNotice(eNotifyRoleAchieved) ? 1 : 0) +
                       (notices->HasBattleNotice(eNotifySkillAchieved) ? 2 : 0) +
                       (notices->HasBattleNotice(eNotifyStageUnlocked) ? 4 : 0);
  SetUnlockData(bits);
  // Uses the main timeline a second time, with another animation, so it has to follow the win or
  // lose entry rather than run beside it.
  if (bits != 0) queue_.push_back({timeline_, won_ ? kWinUnlockAnim : kLoseUnlockAnim, 0});
  // Called by hand once to start the first entry; after that the finish callbacks keep the queue
  // going.
  OnAnimFinish();
}

// Packs the unlock pictures to the front without gaps. For bits 5, j = 0 puts picture 04 in the
// first slot, j = 1 is skipped, j = 2 puts picture 06 in the second, and the third slot is hidden.
void UIResult::SetUnlockData(int32_t bits) {
  size_t slot = 0;
  for (int j = 0; j < 3; ++j) {
    if ((bits & (1 << j)) == 0 || slot >= unlock_.size()) continue;
    char frame[64];
    std::snprintf(frame, sizeof frame, "Resources/UI/Result/Resulat-0%d.png", j + 4);
    unlock_[slot]->LoadTexture(frame);
    unlock_[slot]->SetVisible(true);
    ++slot;
  }
  for (; slot < unlock_.size(); ++slot) unlock_[slot]->SetVisible(false);
}

void UIResult::OnAnimFinish() {
  if (!queue_.empty()) {
    // Copied because pop_front destroys the entry. It leaves the queue before it is played, so the
    // next call finds the following one.
    const QueuedAnim next = queue_.front();
    queue_.pop_front();
    // A timeline that cannot play the entry moves on to the next one a frame later.
    LayoutTimeline::PlayQueued(next.timeline, next.name, this, [this] { OnAnimFinish(); });
    if (next.sound != 0) MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(next.sound, false);
    return;
  }
  // Comes before ShowCommonNotice, so that a rating prompt pushed here is already waiting when the
  // notices are shown.
  if (MySingleton<MyGlobalDataMgr>::GetInstance()->published_) CheckShowRank();
  MySingleton<MyNoticeMgr>::GetInstance()->ShowCommonNotice(true);
  buttonsActive_ = true;
}

// Prompts only a player not yet marked as ranked, after a win, and only for draws of 0 to 20,
// which is 21 of 100 values.
void UIResult::CheckShowRank() {
  if (MySingleton<MyRoleKeep>::GetInstance()->GetExtraKeep().IsRanked()) return;
  if (lrand48() % 100 > kRankOdds) return;
  if (!won_) return;
  NoticeData notice =
      NoticeFrom(ContentIds::kNoticeRank,
                 MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(ContentIds::kNoticeRank)->Description);
  // The notice may outlast this panel, so its action holds a counted reference instead of a bare
  // this.
  vx::RefPtr<UIResult> self(this);
  notice.yesAction_ = [self](void* data) { self->OnConfirmRank(data); };
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}

void UIResult::OnConfirmRank(void* data) {
  (void)data;
  MySingleton<MyServiceMgr>::GetInstance()->SetRanked();
  vx::UrlOpener::Open(vx::Settings::Get().GetString("storeUrl"));
}

// Pays out the video reward. adCoins_, set when the button was pressed, chooses between
// coinReward_ coins and one diamond; the button used is then dimmed and a notice about the reward
// is queued. The dt argument is not used.
void UIResult::PushNotify(float dt) {
  (void)dt;
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  if (adCoins_) {
    service->UpdateMoney(coinReward_, 0);
    DimButton(buttons_[kGetCoins]);
    const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(ContentIds::kNoticeCoins);
    char text[kNoticeText];
    MyFormat::Template(text, sizeof text, row->Description.c_str(), "D", static_cast<long long>(coinReward_));
    MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(NoticeFrom(ContentIds::kNoticeCoins, text));
  } else {
    service->UpdateMoney(0, 1);
    DimButton(buttons_[kGetDiamond]);
    MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(NoticeFrom(
        ContentIds::kNoticeDiamond,
        MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(ContentIds::kNoticeDiamond)->Description));
  }
}

void UIResult::ScheduleReward() {
  // The reward is the one of the match just played, whatever stage is chosen meanwhile.
  const int32_t stage = MySingleton<MyGlobalDataMgr>::GetInstance()->selectedStage_;
  const int64_t cost =
      MySingleton<MyStageDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(stage))->Level_Cost;
  // Worked out now and kept in coinReward_, which PushNotify reads when the delay is over.
  coinReward_ = MatchRules::VideoCoinReward(stage, cost);
  // Keeps the panel alive through the delay, even if the player leaves the scene before the reward
  // is paid.
  vx::RefPtr<UIResult> self(this);
  Later::Run(kRewardDelay, [self] { self->PushNotify(0); });
}

vx::SocialShareContent UIResult::BuildShare() {
  MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  const int32_t played = profile->GetBaseInfo().allGames_;
  const int32_t won = profile->GetBaseInfo().winGames_;
  // The check avoids dividing by zero for a player without games. With 20 wins in 50 games the
  // rate is 40, printed as "40.00%".
  const float rate = played == 0 ? 0.0f : static_cast<float>(won) / static_cast<float>(played) * 100.0f;
  char text[256];
  std::snprintf(text, sizeof text, "%d場 %d勝 勝率%5.2f%% Vantorix，等你來挑戰", played, won,
                static_cast<double>(rate));
  const vx::Settings& settings = vx::Settings::Get();
  vx::SocialShareContent share;
  share.link = settings.GetString("storeUrl");
  share.title = "Vantorix";
  share.text = text;
  // Picks one of four pictures: the remainder 0..3 plus 1 gives the numbers 1 to 4.
  share.imageUrl =
      settings.GetString("sharePictureBase") + "F-Commercial-" + std::to_string(lrand48() % 4 + 1) + ".jpg";
  return share;
}

void UIResult::UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (!buttonsActive_ || type != vx::ui::TouchEventType::kEnded || sender == nullptr) return;
  const int tag = static_cast<vx::Node*>(sender)->GetTag();
  switch (tag) {
    case kAgain:
      buttons_[kAgain]->SetEnabled(false);
      // Set before the fall-through, so the flag is already in place when the waiting scene is
      // created.
      MySingleton<MyGlobalDataMgr>::GetInstance()->playAgain_ = true;
      [[fallthrough]];
    case kHome:
      vx::Director::Get().ReplaceScene(WaitScene::CreateScene());
      break;
    case kGetCoins:
    case kGetDiamond:
      // One advert per panel: adUsed_ is reset only in InitData and covers both reward buttons. A
      // repeated press returns here without the click sound.
      if (adUsed_) return;
      MyPlatformInterfaceMgr::GetInstance()->ShowVideoAd();
      adUsed_ = true;
      // Must be stored before the reward is scheduled, as PushNotify later has no other record of
      // which button was pressed.
      adCoins_ = tag == kGetCoins;
      ScheduleReward();
      break;
    case kShare: {
      const vx::SocialShareContent share = BuildShare();
      MySingleton<MyFBMgr>::GetInstance()->FBShare(share.link, share.title, share.text, share.imageUrl);
      break;
    }
    default:
      return;
  }
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
}
