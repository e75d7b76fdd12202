// UIMatch: the matchmaking screen that opens a match — the player's card, then one card per
// opponent that searches for a while and reveals its opponent, then an exit animation that
// hands over to the match intro.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "Base/UIBase.h"
#include "Data/ContentNeeds.h"

namespace vx::ui {
class ActionTimeline;
}

class UIMatch : public UIBase {
 public:
  static constexpr int kOpponents = 3;
  static constexpr float kExitDelay = 2.0f;

  static UIMatch* create();
  // The layouts of the screen and of its opponent cards, with the nodes the panel finds and the
  // animations it plays in them.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();

  void InitData() override;
  void InitUI() override;
  bool RunUI(UIRunType type, void* arg1, void* arg2) override;
  void Show(bool show) override;
  void Update(float dt) override;

  void RefreshUI();
  void SetPlayerData(int32_t index, const std::string& name, int32_t level, int32_t roleId);
  void SetOtherPlayerUIPos();
  void OnAnimFinish();
  void ChangeToBattle();

  int32_t GetParticipants() const { return participants_; }
  int32_t GetStage() const { return stage_; }
  bool IsAllRevealed() const { return allRevealed_; }
  bool IsExitStarted() const { return exitStarted_; }
  // The layout node of opponent card k (1..3), or null when it was not built.
  vx::Node* GetCardLayout(int k) const;
  vx::Node* GetCard(int k) const;
  float GetCountdown(int k) const;

 private:
  struct Card {
    vx::Node* layout = nullptr;
    vx::Node* card = nullptr;
    vx::ui::ActionTimeline* timeline = nullptr;
    float countdown = 0;
    bool revealed = false;
  };
  void Reveal(int k);

  vx::Node* layout_ = nullptr;
  vx::Node* root_ = nullptr;
  vx::ui::ActionTimeline* timeline_ = nullptr;
  vx::Node* self_ = nullptr;
  vx::Node* players_ = nullptr;
  std::array<Card, kOpponents> cards_{};
  int32_t participants_ = 1;
  int32_t stage_ = 0;
  float exitTimer_ = kExitDelay;
  bool exitStarted_ = false;
  bool allRevealed_ = false;
  bool shown_ = false;
  bool enemyReady_ = true;
};
