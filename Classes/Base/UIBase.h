// UIBase: the base of every panel. Panels are reached only through MyUIMgr::RunUI with a
// command number and two opaque arguments; the base handles command 0 (show or hide). It also
// gives panels what building one takes: loading a layout and its timeline, and finding the
// named widgets in it. A panel takes itself out of the UI manager when it leaves the stage, so
// a scene keeps no list of what to unregister.
#pragma once

#include <string>

#include "Base/WidgetFinder.h"
#include "Engine/scene/Node.h"
#include "Engine/ui/Timeline.h"
#include "Engine/ui/Widget.h"

namespace vx::ui {
class Button;
}  // namespace vx::ui

// Panel commands; each panel defines what it does with its own.
enum UIRunType : int {
  eUIRunShow = 0,
  eUIRunShowEvent = 2,
  eUIRunLoginFinish = 3,
  eUIRunRefreshTop = 4,
  eUIRunShowFriend = 6,
  eUIRunFriendDataReady = 9,
  eUIRunFBLinkState = 10,
  eUIRunFBIDResult = 11,
  eUIRunResetRoleList = 13,
  eUIRunBoardDataReady = 14,
  eUIRunSetPlayerNumber = 15,
  eUIRunSetStage = 16,
  eUIRunEnemyReady = 17,
  eUIRunSelectLevel = 18,
  eUIRunStartGameResult = 19,
  eUIRunEnemyResult = 20,
  eUIRunRefreshSkill = 21,
  eUIRunNextNotice = 22,
};

// UI indexes: which panel kind a registration names.
enum UIIndex : int {
  eUIGame = 0,
  eUIMatch = 1,
  eUIResult = 2,
  eUIWait = 3,
  eUITop = 4,
  eUILevel = 5,
  eUISkill = 6,
  eUIInfo = 7,
  eUIFriend = 8,
  eUIRanking = 9,
  eUINotify = 11,
  eUINewbie = 12,
};

class UIBase : public vx::Node {
 public:
  bool Init() override;
  // A panel leaves the UI manager when it leaves the stage with its scene, or is destroyed.
  void OnExit() override;
  ~UIBase() override;

  virtual void SetUIIndex(int index) { uiIndex_ = index; }
  int GetUIIndex() const { return uiIndex_; }
  virtual bool RunUI(UIRunType type, void* arg1, void* arg2);
  virtual void Show(bool show) { SetVisible(show); }
  virtual void InitData() {}
  virtual void InitUI() {}

 protected:
  // The answer of a subclass to a command it does not know: error 1031 and false.
  bool UnknownCommand(UIRunType type);

  // The node tree of a layout file; an empty node (after one log line) when it cannot be used.
  static vx::Node* LoadLayout(const char* file);
  // A new timeline of a layout file; one that does nothing when the file has none.
  static vx::ui::ActionTimeline* LoadTimeline(const char* file);
  // The button `name` under `root`, given `tag` and `handler` for its touch events; never null.
  vx::ui::Button* HookButton(vx::Node* root, const char* name, int tag,
                             vx::ui::Widget::TouchCallback handler);
  // The node named `name` under `root` (or `root` itself), as a T; never null (WidgetFinder).
  template <typename T>
  T* FindWidget(vx::Node* root, const char* name) {
    finder_.SetWhere("UI " + std::to_string(uiIndex_));
    return finder_.Find<T>(root, name);
  }

 private:
  int uiIndex_ = 0;
  WidgetFinder finder_{"UIBase", "UI 0"};
};
