// UITop: the strip at the top of the home screen. It shows the player level, coins and diamonds
// and follows their changes, and until the account is logged in it offers the sign-in choices:
// Facebook (once the terms are agreed to), play as a guest, or sign in again.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>

#include "Base/Receivers.h"
#include "Base/UIBase.h"
#include "Data/ContentNeeds.h"
#include "Engine/ui/Widget.h"

class UITopDelegate;
namespace vx::ui {
class Button;
class CheckBox;
class Text;
}  // namespace vx::ui

class UITop : public UIBase, public RecvExpChange, public RecvMoneyChange, public RecvDiamondChange {
 public:
  enum ButtonTag : int { eTagFBSignIn = 0, eTagFBPlay = 1, eTagSignIn = 3 };
  static constexpr int kUnlockSeconds = 4;

  static UITop* create();
  // The top bar's layout, with the nodes the panel finds in it.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();
  // The first top bar of a run signs in by itself; tests start a run over.
  static void ResetFirstOfRun() { firstOfRun_ = true; }

  void InitData() override;
  void InitUI() override;
  bool RunUI(UIRunType type, void* arg1, void* arg2) override;
  void Update(float dt) override;

  void SetLV(uint16_t level);
  void SetMoney(int64_t coins);
  void SetDiamond(int32_t diamonds);
  void RefreshUI();
  void OnEventExpChange(vx::EventCustom* event) override;
  void OnEventMoneyChange(vx::EventCustom* event) override;
  void OnEventDiamondChange(vx::EventCustom* event) override;

  void UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type);
  void UITouchEventAgree(vx::Ref* sender, vx::ui::TouchEventType type);

  void SetDelegate(UITopDelegate* delegate) { delegate_ = delegate; }
  bool IsAgreed() const { return agreed_; }
  bool IsSignInPending() const { return pending_; }

 private:
  // The terms page: the termsUrl setting, else "terms" at the root of the game server's address
  // (empty when neither is known).
  static std::string TermsUrl();
  static void OpenTerms();
  // Dims the sign-in buttons until a sign-in attempt has had its time.
  void Lock();
  void SetSignInUsable(bool on);
  void FollowPanels();

  static inline bool firstOfRun_ = true;

  vx::Node* root_ = nullptr;
  vx::ui::Button* fbSignIn_ = nullptr;
  vx::ui::Button* fbPlay_ = nullptr;
  vx::ui::Button* signIn_ = nullptr;
  vx::ui::Text* level_ = nullptr;
  vx::ui::Text* coins_ = nullptr;
  vx::ui::Text* diamonds_ = nullptr;
  vx::Node* playPanel_ = nullptr;
  vx::Node* fbPanel_ = nullptr;
  vx::Node* cards_ = nullptr;  // holds both panels
  vx::ui::CheckBox* agree_ = nullptr;
  UITopDelegate* delegate_ = nullptr;
  bool agreed_ = false;
  bool pending_ = false;
  std::time_t stamp_ = 0;
};
