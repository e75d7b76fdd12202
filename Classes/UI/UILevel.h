// UILevel: the stage list. One box per stage with its entry cost, answer time, statement count
// and participants; locked stages are greyed out. Picking a stage pays its entry, asks for
// opponents and then opens the battle for it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Base/UIBase.h"
#include "Data/ContentNeeds.h"
#include "Engine/ui/Widget.h"

struct StageData;
namespace vx::ui {
class Button;
class ListView;
class ActionTimeline;
}  // namespace vx::ui

class UILevel : public UIBase {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  static UILevel* create();
  // The stage list's layout, with the nodes the panel finds in it.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();

  void InitData() override;
  void InitUI() override;
  bool RunUI(UIRunType type, void* arg1, void* arg2) override;

  void SetListData(int32_t box, bool unlocked, const StageData* stage);
  void SelectLevel(int32_t stage);
  void StartGameFinish(bool ok);
  void GetEnemyFinish();
  void SetLoading(bool on);
  void EnableLevelButton(bool on);

  int32_t GetStageCount() const { return stageCount_; }
  // Box i (0-based), or null past the list.
  vx::Node* GetBox(int32_t box) const;
  vx::ui::Button* GetBoxButton(int32_t box);
  const StageData* GetSelected() const { return selected_; }
  vx::Node* GetLoading() const { return loading_; }
  vx::ui::ListView* GetList() const { return list_; }

 private:
  void SetBoxText(vx::Node* box, const char* name, const std::string& text);
  void OnHomeTouch(vx::Ref* sender, vx::ui::TouchEventType type);
  void OnStageTouch(vx::Ref* sender, vx::ui::TouchEventType type);

  vx::Node* root_ = nullptr;
  vx::ui::Button* home_ = nullptr;
  vx::ui::ListView* list_ = nullptr;
  int32_t stageCount_ = 0;
  std::vector<vx::Node*> boxes_;
  std::vector<bool> unlocked_;
  const StageData* selected_ = nullptr;
  vx::Node* loading_ = nullptr;
  vx::ui::ActionTimeline* loadingTimeline_ = nullptr;
};
