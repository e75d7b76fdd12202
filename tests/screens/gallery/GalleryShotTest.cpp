// The player's page, the role gallery and the skill building drawn offscreen with the shipped
// content: each picture is written and is not blank, and the gallery's figures are drawn.
#include <gtest/gtest.h>

#include <string>

#include "Base/MySingleton.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/ListView.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "UI/UIInfo.h"
#include "UI/UISkill.h"
#include "screens/gallery/GalleryFixture.h"
#include "support/Screenshot.h"

namespace {

class GalleryShot : public GalleryFixture {
 protected:
  GalleryShot() {
    vx::Director::Get().SetRenderer(&renderer_);
    MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
    profile->SetName("Robin");
    profile->_AddExp(1500);
    profile->_AddAllGameCount(14);
    profile->_AddWinGameCount(8);
    profile->_AddAllQACount(220);
    profile->_AddWinQACount(150);
    profile->_AddWinMoney(1234567);
    MySingleton<MyGlobalDataMgr>::GetInstance()->published_ = true;
  }
  ~GalleryShot() override { vx::Director::Get().SetRenderer(nullptr); }

  // Writes the screen and answers the number of distinct colours in it (a coarse sample).
  size_t Shoot(const std::string& name) { return WriteShot(renderer_, name, 4); }

  vx::OffscreenRenderer renderer_;
};

TEST_F(GalleryShot, InfoPageRolePagesAndSkills) {
  MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  profile->_AddDiamond(45);
  UIInfo* info = OpenInfo();
  StepSeconds(0.5f);
  EXPECT_GT(Shoot("gallery-info.png"), 200u);

  // The role page: the first role owned and chosen, the second just bought, the third still to
  // be earned by winning matches.
  Tap(Find(info, "RoleInfo_RoleChoose"));
  StepSeconds(1.5f);
  Tap(Find(info->GetItem(1), "RoleShadow_LockBuy"));
  Confirm();
  ASSERT_TRUE(profile->GetRoleOwnKeep()[2]);
  StepSeconds(0.5f);
  EXPECT_GT(Shoot("gallery-roles.png"), 200u);

  // Further along: roles earned by achievements and by a mission note.
  info->GetList()->ScrollBy(vx::Vec2(-3 * 188, 0));
  StepSeconds(0.3f);
  EXPECT_GT(Shoot("gallery-roles-more.png"), 200u);
  info->RemoveFromParent();

  // Coin Sense raised three times: its next level waits for player level 10.
  for (int i = 0; i < 3; ++i) profile->_AddSkillLV(eSkillCoin);
  profile->_AddMoney(5000);
  UISkill* skills = OpenSkill();
  StepSeconds(0.3f);
  EXPECT_GT(Shoot("gallery-skills.png"), 200u);
  skills->RemoveFromParent();
}

}  // namespace
