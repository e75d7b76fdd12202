// MyRoleKeep: owned roles and their bonuses, skill levels and theirs, and the achievements.
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/AchieveData.h"
#include "Data/LevelData.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/NoticeRow.h"
#include "Keep/PlayerKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "PreMgr/MyNoticeMgr.h"
#include "Service/MyServiceMgr.h"

namespace {
// Role ids are 16-bit; flags beyond that stand for no role.
constexpr int kRoleIdCount = 65536;
}  // namespace

bool MyRoleKeep::_SetOwnRole(uint16_t id) {
  // When the block refuses the id, the bonus sums are left as they are.
  if (!roles_->_SetOwnRole(id)) return false;
  UpdateOwnsBuff();
  return true;
}

bool MyRoleKeep::_SetRoleID(uint16_t id) {
  // The role must be owned and differ from the current one, so false means that nothing changed.
  if (!(*roles_)[id] || Base().roleID_ == id) return false;
  Base().roleID_ = id;
  // Without a new guard the next save would fail its Check.
  player_->UpdateCheckValue();
  return true;
}

void MyRoleKeep::UpdateOwnsBuff() {
  // The sums are rebuilt from zero, so calling this again never counts a role twice.
  roleCoinBonus_ = 0;
  roleScoreBonus_ = 0;
  roleExpBonus_ = 0;
  MyRoleDataMgr* table = MySingleton<MyRoleDataMgr>::GetInstance();
  const int count = roles_->GetLength() < kRoleIdCount ? roles_->GetLength() : kRoleIdCount;
  for (int i = 0; i < count; ++i) {
    if (!(*roles_)[i]) continue;
    const RoleData* row = table->GetData(static_cast<uint16_t>(i));
    // A row with RoleID 0 stands for no role; an owned flag without a real row adds no bonus.
    if (row->RoleID == 0) continue;
    // The column numbers do not follow the field order: RolePlus2 is coins, RolePlus1 score and
    // RolePlus3 experience.
    roleCoinBonus_ = static_cast<uint16_t>(roleCoinBonus_ + row->RolePlus2);
    roleScoreBonus_ = static_cast<uint16_t>(roleScoreBonus_ + row->RolePlus1);
    roleExpBonus_ = static_cast<uint16_t>(roleExpBonus_ + row->RolePlus3);
  }
}

uint16_t MyRoleKeep::CurrentSkillKey(int kind) const {
  // Key 0 means no skill. The kind has to fit the key's high byte, hence the limit of 255.
  if (kind < 0 || kind >= skills_->GetLength() || kind > 255) return 0;
  // The level's byte value, so a damaged negative level can never name another kind's row.
  return SkillData::KeyOf(static_cast<uint8_t>(kind), static_cast<uint8_t>(skills_->GetLevel(kind)));
}

const SkillData* MyRoleKeep::GetSkillData(SkillType kind) const {
  return MySingleton<MySkillDataMgr>::GetInstance()->GetData(CurrentSkillKey(kind));
}

const SkillData* MyRoleKeep::GetNextSkillData(SkillType kind) const {
  const uint16_t key = CurrentSkillKey(kind);
  // The level sits in the low byte, so adding one names the next level of the same kind: 0x0103
  // leads to 0x0104. Key 0 stays 0, as 1 would be a different key.
  return MySingleton<MySkillDataMgr>::GetInstance()->GetData(key == 0 ? 0 : static_cast<uint16_t>(key + 1));
}

bool MyRoleKeep::_SetSkillLV(uint16_t kindLevel) {
  const int kind = kindLevel >> 8;
  // 0x0203 splits into kind 2 and level 3. The low byte is read as signed, so 0x80 to 0xFF become
  // negative and are refused along with 0.
  const auto level = static_cast<int8_t>(kindLevel & 0xFF);
  if (kind >= skills_->GetLength() || level < 1) return false;
  // The current level is not compared, so this can also lower it; AchieveEarnSkillCheck is what
  // keeps achievements from doing so.
  skills_->SetLevel(kind, level);
  UpdateSkillBuff();
  return true;
}

bool MyRoleKeep::_AddSkillLV(SkillType kind) {
  if (kind < 0 || kind >= skills_->GetLength()) return false;
  const int8_t level = skills_->GetLevel(kind);
  // One more than 127 would not fit the signed byte and would turn negative.
  if (level == INT8_MAX) return false;
  skills_->SetLevel(kind, static_cast<int8_t>(level + 1));
  UpdateSkillBuff();
  return true;
}

void MyRoleKeep::UpdateSkillBuff() {
  skillCoinBonus_ = static_cast<uint16_t>(GetSkillData(eSkillCoin)->Skill_Type);
  skillScoreBonus_ = static_cast<uint16_t>(GetSkillData(eSkillScore)->Skill_Type);
  farmStorage_ = GetSkillData(eSkillStorage)->Skill_Type;
  comboBonus_ = static_cast<uint16_t>(GetSkillData(eSkillCombo)->Skill_Type);
  skillExpBonus_ = static_cast<uint16_t>(GetSkillData(eSkillExp)->Skill_Type);
  farmGap_ = static_cast<uint16_t>(GetSkillData(eSkillFarmGap)->Skill_Type);
  // The storage and the gap have just changed, so the farm update runs now instead of waiting for
  // the next tick.
  OnUpdateFarm(0);
}

void MyRoleKeep::InitAchievement() {
  MyAchieveDataMgr* table = MySingleton<MyAchieveDataMgr>::GetInstance();
  achieve_ = std::make_unique<AchieveCursors>();
  (*achieve_)[0] = table->GetData(0);
  // Each kind starts at its first step: kind 3 gives 769, which is 0x0301. Progress is not stored;
  // steps already met are walked through again.
  for (int kind = 1; kind < kAchieveKinds; ++kind)
    (*achieve_)[kind] = table->GetData(static_cast<uint16_t>(kind * 256 + 1));
  // A second loop, so that all cursors are set before an evaluation can grant anything.
  for (int kind = 1; kind < kAchieveKinds; ++kind) Evaluate(static_cast<AcheiveType>(kind));
}

void MyRoleKeep::Evaluate(AcheiveType kind) {
  // Counters can change before InitAchievement has run; there is nothing to evaluate then.
  if (!achieve_) return;
  UpdateAchievement((*achieve_)[kind], GetAchieveState(kind));
}

void MyRoleKeep::UpdateAchievement(const AchieveData*& cursor, int64_t value) {
  MyAchieveDataMgr* table = MySingleton<MyAchieveDataMgr>::GetInstance();
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  // The cursor is a reference to the kind's slot, so progress remains after the call. One large
  // jump in value can pass several steps: with targets 10, 20 and 50, a value of 30 grants two and
  // stops at the third. A row with key 0 marks the end.
  while (cursor->Key() != 0) {
    if (value < cursor->AchievementType) return;
    const AchieveData* step = cursor;
    // Both checks skip awards the player already has, so walking the steps again grants and
    // announces nothing twice.
    if (roles_->SetOwnRoleCheck(step->RoleID)) {
      service->SetOwnRole(step->RoleID);
      NoticeRow::Push(eNotifyRoleAchieved);
    }
    if (AchieveEarnSkillCheck(step->SkillKindLv)) {
      service->SetSkillLV(step->SkillKindLv);
      NoticeRow::Push(eNotifySkillAchieved);
    }
    // After 0x0105 comes 0x0106; the high bytes agree, so the kind goes on.
    const AchieveData* next = table->GetData(static_cast<uint16_t>(step->Key() + 1));
    // A step of another kind (or none) ends this kind.
    cursor = (next->Key() >> 8) == (step->Key() >> 8) ? next : table->GetData(0);
  }
}

bool MyRoleKeep::AchieveEarnSkillCheck(uint16_t kindLevel) const {
  const SkillData* row = MySingleton<MySkillDataMgr>::GetInstance()->GetData(kindLevel);
  if (row->Key() == 0) return false;
  // Both keys share the kind in the high byte, so this compares levels: 0x0203 is below 0x0205 and
  // earns the skill, while an equal or higher level does not.
  return CurrentSkillKey(row->Skill_Kind) < kindLevel;
}

int64_t MyRoleKeep::GetAchieveState(AcheiveType kind) const {
  const PlayerBaseInfo& base = GetBaseInfo();
  switch (kind) {
    case eAcheiveWinGames:
      return base.winGames_;
    case eAcheiveLoseGames:
      // Losses are not counted separately: 10 games with 4 won give 6. The subtraction is done in
      // 64 bits.
      return static_cast<int64_t>(base.allGames_) - base.winGames_;
    case eAcheiveWinQAs:
      return base.winQAs_;
    case eAcheiveFriends:
      return base.friendNumber_;
    case eAcheiveAllGames:
      return base.allGames_;
    case eAcheiveWinMoney:
      return base.winMoney_;
    case eAcheiveLevel:
      // The level comes from the level row, not from a counter in the base record.
      return GetLevel();
  }
  MySingleton<MyDebug>::GetInstance()->Error(eResultUnsupported, "MyRoleKeep::GetAchieveState unsupport %d",
                                             static_cast<int>(kind));
  return 0;
}
