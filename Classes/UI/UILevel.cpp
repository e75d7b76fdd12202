// UILevel.
#include "UI/UILevel.h"

#include <cstdio>

#include "Base/LayoutTimeline.h"
#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Battle/MatchRules.h"
#include "Data/ContentIds.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/Text.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "Scene/BattleScene.h"
#include "Service/MyServiceMgr.h"

namespace {
constexpr const char* kLayout = "UI/Level.csb";
constexpr const char* kLoadingLayout = "UI/LoadingAnim.csb";
constexpr const char* kRoot = "Level_UI";
constexpr const char* kHome = "Level_Home";
constexpr const char* kList = "Level_ListView";
constexpr const char* kBox = "LevelBox";
constexpr const char* kBoxButton = "LevelBox_BM";
constexpr const char* kBoxName = "LevelBox_Name";
constexpr const char* kBoxCost = "LevelBox_Money";
constexpr const char* kBoxTime = "LevelBox_Time";
constexpr const char* kBoxStatements = "LevelBox_QNB";
constexpr const char* kBoxPlayers = "LevelBox_PlayersNB";
constexpr const char* kBoxLock = "LevelBox_Lock";
constexpr const char* kBoxWin = "LevelBox_Win";
constexpr const char* kBoxOpens = "LevelBox_LockText";
constexpr const char* kLoading = "GameAgain";
// The same constants serve the look-ups below, so the node list handed out by LayoutNeeds and the
// names the panel searches for stay in step. A node newly looked up in this layout belongs here
// too.
constexpr const char* kNodes[] = {kRoot,    kHome,    kList,     kBox,           kBoxButton,
                                  kBoxName, kBoxCost, kBoxTime,  kBoxStatements, kBoxPlayers,
                                  kBoxLock, kBoxWin,  kBoxOpens, kLoading};
constexpr ContentNeeds::Layout kNeeds[] = {{kLayout, kNodes, {}}};

const vx::Color4B kBlack{0, 0, 0, 255};
const vx::Color4B kPlayersOutline{99, 99, 99, 255};
const vx::Color4B kPlayersShadow{94, 91, 76, 255};
const vx::Color4B kPlayersColor{255, 214, 62, 255};

}  // namespace

UILevel* UILevel::create() {
  return vx::CreateNode<UILevel>();
}

std::span<const ContentNeeds::Layout> UILevel::LayoutNeeds() {
  return kNeeds;
}

void UILevel::InitData() {
  stageCount_ = 0;
}

// Builds the list once from the stage rows. The box already in the layout serves stage 1 and is
// the model for the others, so its button gets its handler before the first clone is made: the
// clones share it, and OnStageTouch tells them apart by tag.
void UILevel::InitUI() {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  root_ = FindWidget<vx::Node>(layout, kRoot);
  home_ = FindWidget<vx::ui::Button>(root_, kHome);
  home_->AddTouchEventListener([this](vx::Ref* s, vx::ui::TouchEventType t) { OnHomeTouch(s, t); });
  list_ = FindWidget<vx::ui::ListView>(root_, kList);

  MyStageDataMgr* stageRows = MySingleton<MyStageDataMgr>::GetInstance();
  stageCount_ = static_cast<int32_t>(stageRows->GetRows().size());
  vx::Node* first = FindWidget<vx::Node>(root_, kBox);
  auto* button = FindWidget<vx::ui::Button>(first, kBoxButton);
  button->AddTouchEventListener([this](vx::Ref* s, vx::ui::TouchEventType t) { OnStageTouch(s, t); });
  button->SetTag(0);
  boxes_.push_back(first);
  // With 3 unlocked stages, boxes 0, 1 and 2 open, which are stages 1 to 3. With 0, box 0 still
  // opens through the separate test for it in the loop.
  const uint16_t unlockedStages = MySingleton<MySetKeep>::GetInstance()->GetUnlockedStage();
  for (int32_t i = 0; i < stageCount_; ++i) {
    if (i > 0) {
      auto* model = dynamic_cast<vx::ui::Widget*>(first);
      vx::ui::Widget* clone = model != nullptr ? model->Clone() : nullptr;
      if (clone == nullptr) {
        // When a box cannot be cloned the list ends here. Lowering the count to the boxes made so
        // far keeps GetStageCount and the range test in SetListData in agreement with boxes_.
        stageCount_ = i;
        break;
      }
      list_->PushBackCustomItem(clone);
      // The box must be in boxes_ before SetListData runs, because that method reaches it through
      // GetBox. boxes_ holds plain pointers and keeps no box alive.
      boxes_.push_back(clone);
    }
    // Stage 1 is always open; stage i + 1 opens when i is below the unlocked stages.
    SetListData(i, i == 0 || i < unlockedStages, stageRows->GetData(static_cast<uint16_t>(i + 1)));
  }
  loading_ = FindWidget<vx::Node>(root_, kLoading);
  loading_->SetVisible(false);
  loading_->AddChild(LoadLayout(kLoadingLayout));
  loadingTimeline_ = LayoutTimeline::RunTimeline(kLoadingLayout, loading_);
  // The animation rests while its node is hidden; SetLoading starts and pauses it from here on.
  LayoutTimeline::Pause(loadingTimeline_);
}

// Besides showing the panel, this takes the steps of starting a battle in order: selection, entry
// result, opponents result. For a selection arg1 points to an int32_t stage number counted from 1,
// and null does nothing; for the entry result it points to a bool, and null counts as a refusal.
bool UILevel::RunUI(UIRunType type, void* arg1, void* arg2) {
  switch (type) {
    case eUIRunShow:
      return UIBase::RunUI(type, arg1, arg2);
    case eUIRunSelectLevel:
      if (arg1 != nullptr) SelectLevel(*static_cast<int32_t*>(arg1));
      return true;
    case eUIRunStartGameResult:
      StartGameFinish(arg1 != nullptr && *static_cast<bool*>(arg1));
      return true;
    case eUIRunEnemyResult:
      GetEnemyFinish();
      return true;
    default:
      return UnknownCommand(type);
  }
}

vx::Node* UILevel::GetBox(int32_t box) const {
  // The test for a negative index comes first, since the cast to size_t would turn -1 into a huge
  // number.
  return box >= 0 && static_cast<size_t>(box) < boxes_.size() ? boxes_[box] : nullptr;
}

vx::ui::Button* UILevel::GetBoxButton(int32_t box) {
  vx::Node* node = GetBox(box);
  // The search starts at the box, not at the root, because the clones repeat the model's node
  // names.
  return node != nullptr ? FindWidget<vx::ui::Button>(node, kBoxButton) : nullptr;
}

void UILevel::SetListData(int32_t box, bool unlocked, const StageData* stage) {
  vx::Node* node = GetBox(box);
  if (box >= stageCount_ || node == nullptr || stage == nullptr) return;
  // Grows the flags up to this box, with any gap filled as locked: box 2 on an empty vector gives
  // three entries. EnableLevelButton relies on these flags later.
  if (unlocked_.size() <= static_cast<size_t>(box)) unlocked_.resize(box + 1, false);
  unlocked_[box] = unlocked;
  auto* name = FindWidget<vx::ui::Text>(node, kBoxName);
  name->SetString(stage->LevelName);
  name->SetTextColor(kBlack);
  SetBoxText(node, kBoxCost, MyFormat::Thousands(stage->Level_Cost));
  char time[32];
  std::snprintf(time, sizeof time, "%.1f", static_cast<double>(stage->Level_Time));
  SetBoxText(node, kBoxTime, time);
  SetBoxText(node, kBoxStatements, std::to_string(stage->Level_QuestionNB));
  // The least a win pays: no streak, the player's own coin bonus.
  const MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  const MatchRules::Reward least = MatchRules::WinReward(*stage, 0, profile->GetCoinBonus(),
                                                         profile->GetExpBonus(), profile->GetComboBonus());
  SetBoxText(node, kBoxWin, MyFormat::Thousands(least.coins) + "+");
  const std::string opens = MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(ContentIds::kMsgStageOpens);
  SetBoxText(node, kBoxOpens,
             MyFormat::Template(opens, "s", MyFormat::Thousands(stage->Level_OpenMoney).c_str()));
  auto* players = FindWidget<vx::ui::Text>(node, kBoxPlayers);
  players->SetString(std::to_string(stage->Level_Players));
  players->EnableOutline(kPlayersOutline, 1);
  players->EnableShadow(kPlayersShadow, {2, -2});
  players->SetTextColor(kPlayersColor);
  auto* button = FindWidget<vx::ui::Button>(node, kBoxButton);
  // The tag is the box index from 0; OnStageTouch adds 1 to get the stage number, so tag 4 selects
  // stage 5.
  button->SetTag(box);
  button->SetBright(unlocked);
  button->SetEnabled(unlocked);
  FindWidget<vx::Node>(node, kBoxLock)->SetVisible(!unlocked);
}

void UILevel::SetBoxText(vx::Node* box, const char* name, const std::string& text) {
  FindWidget<vx::ui::Text>(box, name)->SetString(text);
}

void UILevel::OnHomeTouch(vx::Ref*, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded) return;
  SetVisible(false);
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
}

void UILevel::OnStageTouch(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded) return;
  SelectLevel(static_cast<vx::Node*>(sender)->GetTag() + 1);
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
}

void UILevel::SelectLevel(int32_t stage) {
  // Buttons go off before the request, so a second tap cannot start another entry while the first
  // is pending. StartGameFinish turns them back on if the entry is refused.
  EnableLevelButton(false);
  // Kept in the member because both later steps, StartGameFinish and GetEnemyFinish, work from
  // this row.
  selected_ = MySingleton<MyStageDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(stage));
  SetLoading(true);
  MySingleton<MyServiceMgr>::GetInstance()->StartGame(selected_->Level_Cost, selected_->Level_QuestionNB);
}

void UILevel::StartGameFinish(bool ok) {
  if (!ok) {
    SetLoading(false);
    EnableLevelButton(true);
    // On success the method goes on with the loading display still running and the buttons still
    // off, and they stay so until the battle scene takes over.
    return;
  }
  if (selected_ == nullptr) return;
  // The player fills one of the places, so a stage for 4 asks for 3 opponents.
  MySingleton<MyServiceMgr>::GetInstance()->GetEnemyData(selected_->Level_Players - 1);
  MySingleton<MyGlobalDataMgr>::GetInstance()->selectedStage_ = selected_->LevelID;
}

void UILevel::GetEnemyFinish() {
  if (selected_ == nullptr) return;
  const StageData* stage = MySingleton<MyStageDataMgr>::GetInstance()->GetData(selected_->LevelID);
  vx::Director::Get().ReplaceScene(BattleScene::CreateScene(stage), kFadeSeconds);
}

void UILevel::SetLoading(bool on) {
  if (loading_ == nullptr) return;
  loading_->SetVisible(on);
  if (on) {
    LayoutTimeline::Play(loadingTimeline_, "", true);
  } else {
    LayoutTimeline::Pause(loadingTimeline_);
  }
}

void UILevel::EnableLevelButton(bool on) {
  for (size_t i = 0; i < unlocked_.size(); ++i) {
    // Locked boxes are passed over, so turning the buttons back on after a refused entry cannot
    // open a stage the player has not unlocked. With flags true, true, false only boxes 0 and 1
    // change.
    if (!unlocked_[i]) continue;
    if (vx::ui::Button* button = GetBoxButton(static_cast<int32_t>(i))) button->SetEnabled(on);
  }
}
