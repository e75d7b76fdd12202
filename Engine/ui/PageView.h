// PageView: pages side by side, one page wide each; a swipe longer than the scroll threshold
// turns to the next or previous page, a shorter one springs back. Turning animates.
#pragma once

#include <functional>
#include <vector>

#include "Engine/ui/ScrollView.h"

namespace vx::ui {

class PageView : public ScrollView {
 public:
  enum class EventType { kTurning };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;
  static constexpr float kTurnSeconds = 0.3f;

  static PageView* Create();
  PageView();

  void AddPage(Widget* page);
  void InsertPage(Widget* page, size_t index);
  void RemovePageAtIndex(size_t index);
  void RemoveAllPages();
  size_t GetPageCount() const { return pages_.size(); }
  Widget* GetPage(size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }

  // The distance a swipe must travel to turn the page, in points; 0 means half a page.
  void SetCustomScrollThreshold(float points) { threshold_ = points; }
  float GetCustomScrollThreshold() const { return threshold_; }
  // Turns to the page with an animation (an index past the end means the last page).
  void ScrollToPage(size_t index);
  // Shows the page at once.
  void SetCurrentPageIndex(size_t index);
  size_t GetCurrentPageIndex() const { return current_; }
  bool IsTurning() const { return turning_; }
  void AddEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

  void SetContentSize(Size size) override;

 protected:
  Widget* CreateCloneInstance() const override { return PageView::Create(); }
  void CopySpecialProperties(const Widget* model) override;
  void CopyClonedChildren(const Widget* model) override;
  void OnDragEnded(Vec2 totalOffset) override;

 private:
  void LayoutPages();
  float PageX(size_t index) const { return -static_cast<float>(index) * GetContentSize().width; }
  void StepTurn(float dt);

  std::vector<RefPtr<Widget>> pages_;  // children of the inner container
  size_t current_ = 0;
  float threshold_ = 0;
  bool turning_ = false;
  float turnFrom_ = 0;
  float turnTo_ = 0;
  float turnElapsed_ = 0;
  EventCallback eventCallback_;
};

}  // namespace vx::ui
