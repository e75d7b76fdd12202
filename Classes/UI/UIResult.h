// UIResult: the panel that closes a match. It plays a short queue of animations (win or loss,
// a level-up banner, the unlocked items), shows the best streak, combo bonus, coins and
// experience, and offers home, one rewarded video, play again and a share; after some wins it
// asks the player to rate the game.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>

#include "Base/UIBase.h"
#include "Battle/BattleTypes.h"
#include "Data/ContentNeeds.h"
#include "Engine/ui/Widget.h"

namespace vx {
struct SocialShareContent;
namespace ui {
class Button;
class ImageView;
class Text;
class ActionTimeline;
}  // namespace ui
}  // namespace vx

class UIResult : public UIBase {
 public:
  enum ButtonTag : int { kHome = 0, kGetCoins = 1, kGetDiamond = 2, kAgain = 3, kShare = 4 };
  struct QueuedAnim {
    vx::ui::ActionTimeline* timeline;
    std::string name;  // empty: the whole timeline from frame 0
    uint16_t sound;    // 0: none
  };
  static constexpr float kRewardDelay = 1.0f;

  static UIResult* create();
  // The result layout, with the nodes the panel finds and the animations it plays in it.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();

  void InitData() override;
  void InitUI() override;

  void SetData(WinLoseType outcome, int32_t bestStreak, float comboPercent, int64_t coins, int32_t exp);
  void SetWinLoseType(WinLoseType outcome);
  void SetUnlockData(int32_t bits);
  void RandomAdButton();
  void OnAnimFinish();
  void CheckShowRank();
  void OnConfirmRank(void* data);
  // Grants the video reward chosen on this panel (coins: the amount reckoned at the press).
  void PushNotify(float dt);
  void UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type);
  // What the share button sends, from the profile's counters and the settings.
  static vx::SocialShareContent BuildShare();

  const std::deque<QueuedAnim>& GetQueue() const { return queue_; }
  bool IsButtonsActive() const { return buttonsActive_; }
  bool IsAdUsed() const { return adUsed_; }
  vx::ui::Button* GetButton(int tag) const;
  vx::ui::ActionTimeline* GetTimeline() const { return timeline_; }
  vx::ui::ActionTimeline* GetLevelUpTimeline() const { return levelUp_; }

 private:
  // Reckons the reward and grants it kRewardDelay later, even when the panel is gone by then.
  void ScheduleReward();

  vx::Node* layout_ = nullptr;
  vx::Node* root_ = nullptr;
  vx::ui::ActionTimeline* timeline_ = nullptr;
  vx::ui::ActionTimeline* levelUp_ = nullptr;
  std::array<vx::ui::Button*, 5> buttons_{};
  vx::ui::Text* message1_ = nullptr;
  vx::ui::Text* streak_ = nullptr;
  vx::Node* message2_ = nullptr;
  vx::ui::Text* combo_ = nullptr;
  vx::ui::Text* money_ = nullptr;
  vx::ui::Text* exp_ = nullptr;
  std::array<vx::ui::ImageView*, 3> unlock_{};
  std::deque<QueuedAnim> queue_;
  bool adUsed_ = false;
  bool adCoins_ = true;
  int64_t coinReward_ = 0;
  bool buttonsActive_ = false;
  bool won_ = false;
};
