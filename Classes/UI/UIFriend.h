// UIFriend: the friends building. A player who is not linked to the social network is offered
// the sign-in; while linking it shows the choice between the data on this device and the data
// the server keeps, with a confirmation; once linked it lists the friends with their server
// numbers and social pictures, raises the player's friend count and offers the invite dialog.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "Base/UIBase.h"
#include "Data/ContentNeeds.h"
#include "Engine/base/Ref.h"
#include "Engine/ui/Widget.h"
#include "Service/PDData.h"

namespace vx {
class Texture;
}  // namespace vx
namespace vx::ui {
class ListView;
}  // namespace vx::ui

enum PDDataFromType : int { ePDDataFromLocal = 0, ePDDataFromServer = 1 };

class UIFriend : public UIBase {
 public:
  static constexpr uint16_t kBonusFriends = 100;  // friends counted for the friend bonus
  static constexpr float kPictureX = 59;
  static constexpr float kPictureY = 63;

  static UIFriend* create();
  static std::span<const ContentNeeds::Layout> LayoutNeeds();
  // A friend's win rate: "%3.1f%%" of won / played in single precision, 0 without a match.
  static std::string WinRate(int32_t won, int32_t played);

  void InitData() override;
  void InitUI() override;
  bool RunUI(UIRunType type, void* arg1, void* arg2) override;
  void Show(bool show) override;
  // Every frame: a look-up reply with server data opens the data choice.
  void Update(float dt) override;

  void RefreshUI();
  void SetDataSelectUI();
  void SelectedDataFrom(PDDataFromType from);
  void ActiveData(PDDataFromType from);
  // A friend's picture arrived for the row recorded under `facebookID`.
  void OnPicture(const std::string& facebookID, vx::Texture* texture);

  PDDataFromType GetDataFrom() const { return dataFrom_; }
  int32_t GetFriendCount() const { return friendCount_; }
  vx::ui::ListView* GetList() const { return list_; }

 private:
  void OnButton(vx::Ref* sender, vx::ui::TouchEventType type);
  void ShowBonusCount();

  PDDataFromType dataFrom_ = ePDDataFromServer;
  int32_t friendCount_ = 0;
  PDData pdData_;
  bool dataChoicePending_ = false;
  std::map<std::string, vx::RefPtr<vx::ui::Widget>> rows_;  // by Facebook id
  vx::RefPtr<vx::ui::Widget> rowTemplate_;
  // Picture replies run only while this handle lives, so none reaches a destroyed panel.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);

  vx::Node* root_ = nullptr;
  vx::ui::Widget* signIn_ = nullptr;
  vx::ui::ListView* list_ = nullptr;
  vx::Node* options_ = nullptr;
  vx::Node* message_ = nullptr;
  vx::Node* localMessage_ = nullptr;
  vx::Node* serverMessage_ = nullptr;
  vx::Node* localCheck_ = nullptr;
  vx::Node* serverCheck_ = nullptr;
};
