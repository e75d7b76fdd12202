// UIWait: the home panel — the village of six buildings on a swipeable page view, the farm that
// fills with coins, the sound and music switches, the outside links, the free-coins video, the
// mission board and the maintenance notice. Buildings ask the scene for the panels they open.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Base/Receivers.h"
#include "Base/UIBase.h"
#include "Data/ContentNeeds.h"
#include "Engine/ui/Widget.h"
#include "Keep/MissionDisplayData.h"
#include "UI/UIListBase.h"

class UIWaitDelegate;
namespace vx::ui {
class ActionTimeline;
class Button;
class PageView;
class Text;
}  // namespace vx::ui

class UIWait : public UIBase, public RecvUpdateFarm, public UIListBase<MissionDisplayData> {
 public:
  static constexpr int kHouses = 6;
  static constexpr int kFarmTag = 2;
  static constexpr int64_t kFreeCoins = 50;
  static constexpr float kScrollThreshold = 180;
  static constexpr float kHouseX = 280;

  static UIWait* create();
  // The home layouts, with the nodes the panel finds and the animations it plays in them.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();

  void InitData() override;
  void InitUI() override;
  bool RunUI(UIRunType type, void* arg1, void* arg2) override;

  void OnLogoLastFrame();
  void OnBuildingClick(int tag);
  void OnEventUpdateFarm(vx::EventCustom* event) override;
  void Update(float dt) override;

  void InitSoundMusicUI();
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  void SwitchSoundVolume();
  void SwitchMusicVolume();
  void InitWebLinkUI();
  void PushNotify(float dt);
  void InitEventButton();
  void InitEventUI();
  void SetListData(int index, const MissionDisplayData& entry) override;
  void InitMaintainUI();

  void UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type);
  void UITouchEventSound(vx::Ref* sender, vx::ui::TouchEventType type);
  void UITouchEventWeb(vx::Ref* sender, vx::ui::TouchEventType type);
  void UITouchEventEvent(vx::Ref* sender, vx::ui::TouchEventType type);

  void SetDelegate(UIWaitDelegate* delegate) { delegate_ = delegate; }
  bool IsFarmFull() const { return farmFull_; }
  bool IsEventBuilt() const { return eventBuilt_; }
  vx::Node* GetEventPanel() const { return eventUI_; }
  vx::ui::PageView* GetPageView() const { return pages_; }
  // The animation a building's timeline plays now (empty before its first play).
  const std::string& GetHouseAnimation(int tag) const { return houseAnimation_[Index(tag)]; }

  // The current local time as YYYYMMDDHH.
  static int64_t LocalHourStamp();
  // Every award step of the missions running at `stamp`, in mission-ID order.
  static std::vector<MissionDisplayData> RunningMissions(int64_t stamp);

 private:
  static size_t Index(int tag) { return tag >= 0 && tag < kHouses ? static_cast<size_t>(tag) : 0; }
  void PlayHouse(int tag, const char* animation, bool loop);
  void OpenLink(size_t index);

  UIWaitDelegate* delegate_ = nullptr;
  vx::Node* root_ = nullptr;
  vx::ui::ActionTimeline* timeline_ = nullptr;
  std::array<vx::Node*, kHouses> houses_{};
  std::array<vx::ui::Widget*, kHouses> houseButtons_{};
  std::array<vx::ui::ActionTimeline*, kHouses> houseTimelines_{};
  std::array<std::string, kHouses> houseAnimation_{};
  vx::ui::Text* money_ = nullptr;
  vx::ui::Text* moneyMax_ = nullptr;
  vx::ui::Text* moneyTime_ = nullptr;
  vx::ui::PageView* pages_ = nullptr;
  vx::Node* pageDots_[3] = {};
  vx::ui::Button* soundButton_ = nullptr;
  vx::ui::Button* musicButton_ = nullptr;
  vx::ui::ActionTimeline* soundTimeline_ = nullptr;
  vx::ui::ActionTimeline* musicTimeline_ = nullptr;
  vx::ui::Button* gamerButton_ = nullptr;
  vx::ui::Button* fbButton_ = nullptr;
  vx::ui::Button* moreGames_ = nullptr;
  vx::ui::Button* getCoin_ = nullptr;
  vx::ui::Button* eventButton_ = nullptr;
  vx::Node* eventUI_ = nullptr;
  vx::ui::Button* eventClose_ = nullptr;
  bool eventBuilt_ = false;
  bool farmFull_ = false;
};
