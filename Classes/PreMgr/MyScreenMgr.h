// MyScreenMgr: maps the device screen onto the game's 640 × 1136 design space. For each new
// scene it builds a scaled, clipped, centred work root on which every panel is placed, and
// fills the empty margins of the home and battle scenes with tiled side bars.
#pragma once

#include <string>

#include "Base/Receivers.h"
#include "Base/Singletonable.h"
#include "Engine/base/Types.h"

namespace vx {
class Node;
}

// Named positions of an area, in this order.
enum ScreenAnchor : int {
  eAnchorLeftMiddle = 0,
  eAnchorRightMiddle,
  eAnchorTopMiddle,
  eAnchorBottomMiddle,
  eAnchorCenter,
  eAnchorTopLeft,
  eAnchorTopRight,
  eAnchorBottomLeft,
  eAnchorBottomRight,
  eAnchorCount,
};

class MyScreenMgr : public Singletonable, public RecvSceneChange {
 public:
  static constexpr float kDesignWidth = 640;
  static constexpr float kDesignHeight = 1136;
  static constexpr int kWorkRootZ = 20000;
  static constexpr int kWorkRootTag = 10001;
  static constexpr int kBarZ = 10000;
  static constexpr int kBarTag = 10002;
  static constexpr float kBarTile = 64;

  // Takes the engine's visible size (at construction, which launch runs after setting the
  // design resolution; tests and window resizes call it again).
  MyScreenMgr();
  void Measure();

  void Create() override;
  void RegistEventSceneChange() override;
  void OnEventSceneChange(vx::EventCustom* event) override;

  vx::Node* GetWorkRoot();
  vx::Node* GetVisibleRoot();
  void InitRoot(vx::Node* root);
  void InitBG();

  vx::Node* visibleRoot_ = nullptr;
  vx::Size visibleSize_;
  vx::Vec2 visibleAnchors_[eAnchorCount];
  vx::Node* workRoot_ = nullptr;
  vx::Size designSize_;
  float designScale_ = 1;
  vx::Vec2 workRootPosition_;
  vx::Vec2 designAnchors_[eAnchorCount];
  vx::Vec2 barPositions_[2];
  float barScale_ = 0;
  vx::Rect barTextureRect_;
  std::string barPicture_;
};
