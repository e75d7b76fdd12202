// UIRanking: the leaderboard building. It shows one of four tables — the world or the player's
// friends, by matches won or by coins won — with the player's own line in a box of its own.
// World boards come from the server and are kept in MyGlobalDataMgr until the minute of the
// clock changes; the friends' table is the merged social and server friend data. A loading
// animation runs while a table is on its way.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>

#include "Base/UIBase.h"
#include "Data/ContentNeeds.h"
#include "Engine/base/Ref.h"
#include "Engine/ui/Widget.h"

namespace vx::ui {
class ActionTimeline;
class Button;
class Layout;
class ListView;
class Text;
}  // namespace vx::ui

enum RankRangeType : int { eRankRangeWorld = 0, eRankRangeFriends = 1 };
enum RankContentType : int { eRankContentWinGames = 0, eRankContentWinMoney = 1 };

class UIRanking : public UIBase {
 public:
  static constexpr size_t kMaxRows = 100;
  static constexpr size_t kNameLength = 16;

  static UIRanking* create();
  static std::span<const ContentNeeds::Layout> LayoutNeeds();
  // The coins-won text: below 10,000 as is, then cut to ten-thousands, hundred-millions or
  // trillions followed by the unit's message row.
  static std::string FormatMoney(int64_t value);

  void InitData() override;
  void InitUI() override;
  bool RunUI(UIRunType type, void* arg1, void* arg2) override;
  void Show(bool show) override;
  // Every frame: a pending refresh enables the buttons and redraws the table.
  void Update(float dt) override;

  void SelectRankRange(RankRangeType range);
  void SelectRankContent(RankContentType content);
  int GetRankTypeFromSelected() const { return content_ + 2 * range_; }
  void EnableAllButton(bool enable);
  void PlayLoadingAnimation(bool play);
  void RefreshUI();
  void SetListData(vx::ui::Widget* row, int rank, int roleID, const std::string& name, int64_t value,
                   bool isOwn);
  void SetSelfData(int rank, int roleID, const std::string& name, int64_t value);

  RankRangeType GetRange() const { return range_; }
  RankContentType GetContent() const { return content_; }
  bool IsLoading() const { return loading_; }
  vx::ui::ListView* GetList() const { return list_; }

 private:
  void OnButton(vx::Ref* sender, vx::ui::TouchEventType type);
  void ShowWorld();
  void ShowFriends();
  void RefreshWorld();
  void RefreshFriends();
  // Adds one table row made from the template.
  void AddRow(int rank, int roleID, const std::string& name, int64_t value, bool isOwn);
  void SetValueTexts(vx::ui::Text* title, vx::ui::Text* value, const std::string& caption, int64_t amount);
  // The role's head on a row's icon panel, half size; other players wear role 1's head until
  // the game is published, the own line always its real one.
  void SetHead(vx::ui::Layout* panel, int roleID, bool realRole);

  RankRangeType range_ = eRankRangeWorld;
  RankContentType content_ = eRankContentWinGames;
  int rankType_ = 0;
  bool visible_ = false;
  bool refreshPending_ = false;
  bool loading_ = false;
  std::time_t resetTime_ = 0;

  vx::Node* root_ = nullptr;
  vx::ui::Widget* friendsTab_ = nullptr;
  vx::ui::Widget* worldTab_ = nullptr;
  vx::ui::Button* win_ = nullptr;
  vx::ui::Button* money_ = nullptr;
  vx::Node* selfBox_ = nullptr;
  vx::ui::ListView* list_ = nullptr;
  vx::RefPtr<vx::ui::Widget> rowTemplate_;
  vx::ui::ActionTimeline* loadingTimeline_ = nullptr;
  vx::Node* loadingNode_ = nullptr;
};
