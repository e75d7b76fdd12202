// LoadingScene: the second scene of every launch. It brings the content up to date when there
// is a network and a content updater, then brings the tables, records and managers to life one
// step a frame (so the screen keeps moving), preloads the sheets and opens the home scene.
// A content update that needs a newer application stops here with the store button; one that
// keeps failing is given up after the updater's tries, and loading goes on with what is here.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "Base/Receivers.h"
#include "Base/WidgetFinder.h"
#include "Data/ContentNeeds.h"
#include "Engine/scene/Scene.h"
#include "Engine/ui/Text.h"
#include "Engine/ui/Widget.h"
#include "Engine/update/AssetsUpdater.h"

namespace vx::ui {
class Text;
}

class LoadingScene : public vx::Layer, public RecvLoadUpdate {
 public:
  static constexpr int kLastStep = 3;

  static vx::Scene* CreateScene();
  // The loading screen's layouts, with the nodes the scene finds and the animation it plays.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();

  bool Init() override;
  void OnEnter() override;
  void OnExit() override;

  void onAssetsEvent(const vx::AssetsEvent& event);
  void onAssetsUpdateFinish();
  void CreateStep(float dt);
  void OnEventLoadUpdate(vx::EventCustom* event) override;
  void OnLoadFinish();
  void SetPercent(float percent);
  void SetFileName(const std::string& name);
  void UITouchEventEvent(vx::Ref* sender, vx::ui::TouchEventType type);

  // The step the next CreateStep runs (one loading scene per run; tests start it over).
  static int GetStep() { return step_; }
  static void ResetStep() { step_ = 0; }

  vx::ui::Text* GetPercentLabel() const { return percent_; }
  vx::ui::Text* GetFileNameLabel() const { return fileName_; }
  vx::Node* GetMessage() const { return message_; }

 private:
  static void OpenStorePage();

  static inline int step_ = 0;

  std::unique_ptr<vx::AssetsUpdater> updater_;
  vx::ui::Text* percent_ = nullptr;
  vx::ui::Text* fileName_ = nullptr;
  WidgetFinder finder_{"LoadingScene", ""};  // the layout's name is set where it is read
  vx::ui::Text* version_ = nullptr;
  vx::Node* message_ = nullptr;
  vx::ui::Widget* messageButton_ = nullptr;
  bool finished_ = false;
};
