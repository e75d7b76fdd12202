// The layouts the game reads, with the nodes and animations each needs, collected from the
// classes that look them up (each declares its list beside its lookups). It lives with the
// scenes, the one layer that sees every panel, so that Data/ includes no panel.
#include "Data/ContentNeeds.h"

#include <vector>

#include "Scene/BattleScene.h"
#include "Scene/LoadingScene.h"
#include "UI/UIFriend.h"
#include "UI/UIGame.h"
#include "UI/UIInfo.h"
#include "UI/UILevel.h"
#include "UI/UIMatch.h"
#include "UI/UINewbie.h"
#include "UI/UIRanking.h"
#include "UI/UIResult.h"
#include "UI/UISkill.h"
#include "UI/UITop.h"
#include "UI/UIWait.h"

namespace ContentNeeds {

std::span<const Layout> Layouts() {
  static const std::vector<Layout> kAll = [] {
    std::vector<Layout> all;
    for (std::span<const Layout> part :
         {UIGame::LayoutNeeds(), BattleScene::LayoutNeeds(), UILevel::LayoutNeeds(), UIMatch::LayoutNeeds(),
          UIResult::LayoutNeeds(), UIInfo::LayoutNeeds(), UISkill::LayoutNeeds(), LoadingScene::LayoutNeeds(),
          UIWait::LayoutNeeds(), UITop::LayoutNeeds(), UINewbie::LayoutNeeds(), UIRanking::LayoutNeeds(),
          UIFriend::LayoutNeeds()})
      all.insert(all.end(), part.begin(), part.end());
    return all;
  }();
  return kAll;
}

}  // namespace ContentNeeds
