// MyScreenMgr: work root, design scale and side bars.
#include "PreMgr/MyScreenMgr.h"

#include <cmath>

#include "Base/MyDebug.h"
#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/Sprite.h"
#include "Engine/ui/Layout.h"
#include "PreMgr/MySceneMgr.h"

namespace {
// Fits a fixed design area into the visible screen and fills the spare space with two bars.
// Measure works out scale, offset, anchors and bar geometry at construction. For each new scene in
// phase 0 the old roots are forgotten, InitRoot hangs a scaled, clipped layout on the scene's
// node, and InitBG adds the bars. The getters fall back to the running scene when no root is set.
void FillAnchors(vx::Vec2* anchors, float w, float h) {
  anchors[eAnchorLeftMiddle] = {0, h / 2};
  anchors[eAnchorRightMiddle] = {w, h / 2};
  anchors[eAnchorTopMiddle] = {w / 2, h};
  anchors[eAnchorBottomMiddle] = {w / 2, 0};
  anchors[eAnchorCenter] = {w / 2, h / 2};
  anchors[eAnchorTopLeft] = {0, h};
  anchors[eAnchorTopRight] = {w, h};
  anchors[eAnchorBottomLeft] = {0, 0};
  anchors[eAnchorBottomRight] = {w, 0};
}
}  // namespace

MyScreenMgr::MyScreenMgr() {
  Measure();
}

void MyScreenMgr::Measure() {
  barScale_ = 0;
  barPicture_.clear();
  barTextureRect_ = vx::Rect();
  visibleSize_ = vx::Director::Get().GetVisibleSize();
  const float w = visibleSize_.width;
  const float h = visibleSize_.height;
  designSize_ = vx::Size(kDesignWidth, kDesignHeight);
  const float sx = w / kDesignWidth;
  const float sy = h / kDesignHeight;
  // The smaller ratio lets the whole design fit: 1.5 across and 1.2 up give 1.2, with width to
  // spare.
  designScale_ = sx > sy ? sy : sx;
  workRootPosition_ = {(w - designScale_ * kDesignWidth) * 0.5f, (h - designScale_ * kDesignHeight) * 0.5f};
  FillAnchors(visibleAnchors_, w, h);
  FillAnchors(designAnchors_, kDesignWidth, kDesignHeight);

  // Ratios this close count as equal, and a barScale_ of 0 tells InitBG to draw no bars.
  if (std::fabs(sx - sy) <= 0.01f) {
    barScale_ = 0;
  } else if (sx < sy) {
    // Taller than the design: bands above and below.
    barPicture_ = MyConst::kBarTall;
    // g is the height of one band: a height of 1200 with a scaled design of 1000 gives 100, with
    // centres at 50 and 1150.
    const float g = (h - designScale_ * kDesignHeight) * 0.5f;
    barPositions_[0] = {w / 2, g / 2};
    barPositions_[1] = {w / 2, h - g / 2};
    barScale_ = g / kBarTile;
    // The rectangle is measured before scaling, so a width of 800 at bar scale 0.5 needs 1600.
    barTextureRect_ = vx::Rect(0, 0, w / barScale_, kBarTile);
  } else {
    barPicture_ = MyConst::kBarWide;
    const float g = (w - designScale_ * kDesignWidth) * 0.5f;
    barPositions_[0] = {g / 2, h / 2};
    barPositions_[1] = {w - g / 2, h / 2};
    barScale_ = g / kBarTile;
    barTextureRect_ = vx::Rect(0, 0, kBarTile, h / barScale_);
  }
}

void MyScreenMgr::Create() {
  RegistEventSceneChange();
}

void MyScreenMgr::RegistEventSceneChange() {
  RegistEventSceneChangeAtPriority(1);
}

void MyScreenMgr::OnEventSceneChange(vx::EventCustom* event) {
  const auto* change = static_cast<const SceneChangeData*>(event->GetUserData());
  if (change == nullptr || change->phase != 0) return;
  // InitRoot returns early while visibleRoot_ is set, so keeping the old pointer would leave the
  // new scene without a work root.
  visibleRoot_ = nullptr;
  workRoot_ = nullptr;
  InitRoot(change->node);
  // The logo and loading scenes get a work root but no bars.
  if (change->current == eSceneLogo || change->current == eSceneLoading) return;
  InitBG();
}

void MyScreenMgr::InitRoot(vx::Node* root) {
  if (visibleRoot_ != nullptr) return;
  if (root == nullptr) {
    MySingleton<MyDebug>::GetInstance()->Warn(eResultMissing, "MyScreenMgr::InitRoot null root");
    return;
  }
  visibleRoot_ = root;
  vx::ui::Layout* work = vx::ui::Layout::Create();
  work->SetLocalZOrder(kWorkRootZ);
  work->SetTag(kWorkRootTag);
  work->SetPosition(workRootPosition_);
  work->SetScale(designScale_);
  work->SetClippingEnabled(true);
  work->SetContentSize(designSize_);
  workRoot_ = work;
  visibleRoot_->AddChild(work, kWorkRootZ);
}

void MyScreenMgr::InitBG() {
  if (barScale_ == 0 || visibleRoot_ == nullptr) return;
  for (const vx::Vec2& centre : barPositions_) {
    vx::Sprite* bar = vx::Sprite::Create(barPicture_, barTextureRect_);
    bar->SetPosition(centre);
    bar->SetLocalZOrder(kBarZ);
    bar->SetTag(kBarTag);
    bar->SetScale(barScale_);
    // Along the band the texture rectangle can be longer than one tile, and repeating fills the
    // rest.
    bar->SetTextureRepeat(true);
    visibleRoot_->AddChild(bar, kBarZ);
  }
}

vx::Node* MyScreenMgr::GetWorkRoot() {
  if (workRoot_ == nullptr) {
    vx::Scene* running = vx::Director::Get().GetRunningScene();
    if (running == nullptr) {
      MySingleton<MyDebug>::GetInstance()->Error(eResultMissing,
                                                 "MyScreenMgr::GetWorkRoot cant't find current scene");
      return nullptr;
    }
    // This path builds the work root without bars, as InitBG runs from the scene event alone.
    InitRoot(running);
  }
  return workRoot_;
}

vx::Node* MyScreenMgr::GetVisibleRoot() {
  if (visibleRoot_ == nullptr) {
    vx::Scene* running = vx::Director::Get().GetRunningScene();
    if (running == nullptr) {
      MySingleton<MyDebug>::GetInstance()->Error(eResultMissing,
                                                 "MyScreenMgr::GetVisibleRoot cant't find current scene");
      return nullptr;
    }
    // Asking for the visible root this way also adds the work layout to the running scene.
    InitRoot(running);
  }
  return visibleRoot_;
}
