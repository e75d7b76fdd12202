// UIGame: the battle display over the field — subject, statement, the answer clock, one score
// panel per participant that moves to its rank, a floating points animation per participant,
// and the lightning that strikes the wrong pad when the answer is revealed.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "Base/UIBase.h"
#include "Battle/BattleTypes.h"
#include "Data/ContentNeeds.h"

class Role;
namespace vx::ui {
class Button;
class LoadingBar;
class Text;
class ActionTimeline;
}  // namespace vx::ui

class UIGame : public UIBase {
 public:
  static constexpr int kSlots = 4;

  static UIGame* create(int32_t participants);
  // The layouts the display reads, with the nodes it finds and the animations it plays in them.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();

  bool Init() override;
  void InitData() override;
  using UIBase::InitUI;
  void InitUI(int32_t participants);

  void SetTime(float percent);
  void SetSubject(const std::string& text);
  void SetQuestion(const std::string& text);
  // The answers the two pads stand for (the subject's answer 1 on the left, 0 on the right).
  void SetKeys(const std::string& left, const std::string& right);
  void HighLight(HighLightPos rightSide);
  void ResetHighLight();
  void InitRoleData(Role* role);
  void UpdateRoleData(uint8_t rank, Role* role);
  void PlayAddScoreAnim(uint8_t n, Role* role);

  float GetTimePercent() const { return timePercent_; }
  int32_t GetParticipants() const { return participants_; }
  vx::Node* GetRoot() const { return root_; }

 private:
  struct Slot {
    vx::Node* panel = nullptr;
    vx::Vec2 home;
    vx::ui::Text* score = nullptr;
    vx::ui::ActionTimeline* points = nullptr;
    vx::ui::Text* pointsText = nullptr;
  };
  template <typename T, typename... Args>
  friend T* vx::CreateNode(Args&&... args);
  explicit UIGame(int32_t participants) : participants_(participants) {}
  // The slot of a participant (its lane), or null for a lane the display has no slot for.
  Slot* SlotOf(const Role* role);

  vx::Node* root_ = nullptr;
  vx::ui::Button* padLeft_ = nullptr;
  vx::ui::Button* padRight_ = nullptr;
  vx::ui::Text* subject_ = nullptr;
  vx::ui::Text* question_ = nullptr;
  vx::ui::Text* keyLeft_ = nullptr;
  vx::ui::Text* keyRight_ = nullptr;
  vx::ui::LoadingBar* time_ = nullptr;
  std::array<Slot, kSlots> slots_{};
  vx::Node* thunder_ = nullptr;
  vx::ui::ActionTimeline* thunderTimeline_ = nullptr;
  int32_t participants_;
  float timePercent_ = 100;
};
