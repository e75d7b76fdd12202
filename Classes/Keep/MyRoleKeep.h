// MyRoleKeep: the player's profile, "adb.bin". It holds the saved blocks (base record and
// account strings, extra record, owned roles, skill levels), the values derived from them
// (level, bonus sums, farm figures, achievement cursors), and applies every rule that changes
// coins, diamonds, experience, counters, friends, farm income, roles, skills and achievements,
// announcing changes on the event channels. The underscore mutators are for the service layer,
// which saves afterwards; they never save by themselves.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Base/Singletonable.h"
#include "Keep/KeepData.h"
#include "Keep/KeepTypes.h"
#include "Keep/PlayerBaseInfo.h"

class ExtraKeep;
class KeepDataHandle;
class PlayerKeep;
class RoleOwnKeep;
class SkillKeep;
struct AchieveData;
struct LevelData;
struct PlayerBaseInfo;
struct SkillData;

class MyRoleKeep : public KeepData, public Singletonable {
 public:
  static constexpr const char* kFileName = "adb.bin";
  static constexpr int kAchieveKinds = 8;  // entry 0 unused, kinds 1 to 7
  using AchieveCursors = std::array<const AchieveData*, kAchieveKinds>;

  MyRoleKeep();
  // With false: first-run blocks only, no file read or written (tools and the fuzz target).
  explicit MyRoleKeep(bool readFile);
  ~MyRoleKeep() override;

  // Reads the file in the writable directory, or starts a first-run profile and saves it.
  void InitData();
  void Create() override;
  void Destroy() override;
  // Forgets every pointer into the tables (the level row and the achievement cursors) before
  // the tables are cleared or read again; UpdateLV and InitAchievement find them anew.
  void ClearData();

  int GetMemorySize() override;
  void Save(KeepWriter& cursor) override;
  // All four blocks or nothing: they are read into fresh blocks first.
  bool Read(int version, KeepReader& cursor) override;
  bool Check() override;
  bool Refresh();
  void Print() {}

  // Account data, set by the server layer and the social manager; no guard, no save.
  bool SetAccountID(const char* id);
  bool SetFacebookID(const char* id);
  bool SetFacebookToken(const char* id);
  bool SetName(const char* name);
  const std::string& GetAccountID() const;
  const std::string& GetFacebookID() const;
  const std::string& GetFacebookToken() const;
  const std::string& GetName() const;
  bool IsLinked() const { return !GetFacebookID().empty(); }

  // Coins, diamonds, experience and counters.
  bool _AddMoney(int64_t delta);
  bool _AddDiamond(int32_t delta);
  bool _AddExp(int32_t delta);
  bool _AddAllGameCount(int32_t delta);
  bool _AddWinGameCount(int32_t delta);
  bool _AddAllQACount(int32_t delta);
  bool _AddWinQACount(int32_t delta);
  bool _AddWinMoney(int64_t delta);
  bool _SetFriendNumber(uint16_t count);
  bool _FarmMoney(int64_t seconds);
  // Takes the record over (the server's account data) and announces coins, diamonds and
  // experience; the caller then re-runs UpdateOwnsBuff and UpdateSkillBuff.
  bool _UpdatePlayerBaseInfo(std::unique_ptr<PlayerBaseInfo> base);

  const PlayerBaseInfo& GetBaseInfo() const;
  int64_t GetMoney() const;
  int32_t GetDiamond() const;
  int32_t GetExp() const;
  uint16_t GetLevel() const;
  const LevelData* GetLevelData() const;
  uint16_t GetRoleID() const;

  // Level, farm and the farm tick.
  void UpdateLV();
  int64_t GetAllowFarmMoney() const;
  // Seconds since the last farm collection by the device clock (negative when it was set back).
  int64_t GetFarmSeconds() const;
  // "HH:MM" until the farm is full, "--:--" when it is, "99:59" beyond that; one buffer that
  // the next call overwrites.
  const char* GetFullStorageLeftTime();
  void OnUpdateFarm(float dt);

  // Bonus sums in percent and their parts.
  uint16_t GetCoinBonus() const {
    return static_cast<uint16_t>(roleCoinBonus_ + levelCoinBonus_ + skillCoinBonus_);
  }
  uint16_t GetScoreBonus() const {
    return static_cast<uint16_t>(roleScoreBonus_ + levelScoreBonus_ + skillScoreBonus_);
  }
  uint16_t GetExpBonus() const {
    return static_cast<uint16_t>(roleExpBonus_ + levelExpBonus_ + skillExpBonus_);
  }
  uint16_t GetRoleCoinBonus() const { return roleCoinBonus_; }
  uint16_t GetRoleScoreBonus() const { return roleScoreBonus_; }
  uint16_t GetRoleExpBonus() const { return roleExpBonus_; }
  uint16_t GetLevelCoinBonus() const { return levelCoinBonus_; }
  uint16_t GetLevelScoreBonus() const { return levelScoreBonus_; }
  uint16_t GetLevelExpBonus() const { return levelExpBonus_; }
  uint16_t GetSkillCoinBonus() const { return skillCoinBonus_; }
  uint16_t GetSkillScoreBonus() const { return skillScoreBonus_; }
  uint16_t GetSkillExpBonus() const { return skillExpBonus_; }
  int32_t GetFarmStorage() const { return farmStorage_; }
  uint16_t GetComboBonus() const { return comboBonus_; }
  uint16_t GetFarmGap() const { return farmGap_; }

  // Roles.
  bool _SetOwnRole(uint16_t id);
  bool _SetRoleID(uint16_t id);
  void UpdateOwnsBuff();

  // Skills.
  const SkillData* GetSkillData(SkillType kind) const;
  const SkillData* GetNextSkillData(SkillType kind) const;
  bool _SetSkillLV(uint16_t kindLevel);
  bool _AddSkillLV(SkillType kind);
  void UpdateSkillBuff();

  // Achievements.
  void InitAchievement();
  void UpdateAchievement(const AchieveData*& cursor, int64_t value);
  bool AchieveEarnSkillCheck(uint16_t kindLevel) const;
  int64_t GetAchieveState(AcheiveType kind) const;
  // Null until InitAchievement.
  const AchieveCursors* GetAchieveCursors() const { return achieve_.get(); }

  PlayerKeep& GetPlayerKeep() { return *player_; }
  ExtraKeep& GetExtraKeep() { return *extra_; }
  RoleOwnKeep& GetRoleOwnKeep() { return *roles_; }
  SkillKeep& GetSkillKeep() { return *skills_; }
  const RoleOwnKeep& GetRoleOwnKeep() const { return *roles_; }
  const SkillKeep& GetSkillKeep() const { return *skills_; }
  KeepDataHandle* GetHandle() { return handle_.get(); }

 private:
  void NewBlocks();
  void StartOver();
  PlayerBaseInfo& Base();
  // Refreshes the base record's guard, then evaluates the kind with its state value.
  void CounterChanged(AcheiveType kind);
  void Evaluate(AcheiveType kind);
  uint16_t CurrentSkillKey(int kind) const;
  static void Announce(const char* channel, void* payload);
  void AnnounceExp();

  std::unique_ptr<KeepDataHandle> handle_;
  std::unique_ptr<PlayerKeep> player_;
  const LevelData* levelData_ = nullptr;
  std::unique_ptr<AchieveCursors> achieve_;
  std::unique_ptr<ExtraKeep> extra_;
  std::unique_ptr<RoleOwnKeep> roles_;
  std::unique_ptr<SkillKeep> skills_;
  uint16_t roleCoinBonus_ = 0;
  uint16_t roleScoreBonus_ = 0;
  uint16_t roleExpBonus_ = 0;
  uint16_t levelCoinBonus_ = 0;
  uint16_t levelScoreBonus_ = 0;
  uint16_t levelExpBonus_ = 0;
  uint16_t skillCoinBonus_ = 0;
  uint16_t skillScoreBonus_ = 0;
  uint16_t skillExpBonus_ = 0;
  int32_t farmStorage_ = 0;
  uint16_t comboBonus_ = 0;
  uint16_t farmGap_ = 0;
  char farmText_[16] = {};
};
