// MyRoleKeep: construction, the first-run profile, the file and the account strings.
#include "Keep/MyRoleKeep.h"

#include "Base/MyDebug.h"
#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Data/ContentIds.h"
#include "Data/MyLevelDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/ExtraKeep.h"
#include "Keep/KeepClock.h"
#include "Keep/KeepDataHandle.h"
#include "Keep/PlayerKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"

namespace {
// Builds the profile from four blocks, fills them from the file or with first-run values, and
// saves them together through the handle. The player, extra, roles, skills order is the payload
// layout, so Save and Read must both follow it. Create works out the derived values and starts the
// farm tick; Destroy stops the tick and saves. The string setters and the getters pass through to
// the player block.
constexpr const char* kFarmTickKey = "MyRoleKeep::OnUpdateFarm";
constexpr uint16_t kFirstRole = 1;
}  // namespace

MyRoleKeep::MyRoleKeep() : MyRoleKeep(true) {}

MyRoleKeep::MyRoleKeep(bool readFile) {
  // Blocks are made even when no file is read, since the accessors dereference them without a
  // test.
  NewBlocks();
  if (readFile) InitData();
}

MyRoleKeep::~MyRoleKeep() = default;

void MyRoleKeep::NewBlocks() {
  player_ = std::make_unique<PlayerKeep>();
  extra_ = std::make_unique<ExtraKeep>();
  roles_ = std::make_unique<RoleOwnKeep>();
  skills_ = std::make_unique<SkillKeep>();
  // Cursors and the level row found for the old profile must not carry over to the new blocks.
  ClearData();
}

void MyRoleKeep::InitData() {
  NewBlocks();
  handle_ = std::make_unique<KeepDataHandle>(vx::FileUtils::Get().GetWritablePath() + kFileName, this);
  // False covers a missing file as well as a damaged one. Read has already tried to set a damaged
  // file aside, so the save in StartOver comes after that.
  if (!handle_->Read()) StartOver();
}

void MyRoleKeep::StartOver() {
  NewBlocks();
  extra_->New();
  player_->name_ = MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(ContentIds::kMsgDefaultName);
  PlayerBaseInfo& base = Base();
  base.roleID_ = kFirstRole;
  base.money_ = MySingleton<MySetUp>::GetInstance()->startMoney_;
  base.farmTime_ = KeepClock::Now();
  // This goes straight to the block, so the bonus sums are not worked out here; Create does that.
  roles_->_SetOwnRole(kFirstRole);
  // The fields above were written directly. Each guard has to be renewed before Refresh, because
  // the handle refuses to save a record whose Check fails.
  player_->UpdateCheckValue();
  extra_->UpdateCheckValue();
  roles_->UpdateCheckValue();
  skills_->UpdateCheckValue();
  Refresh();
}

void MyRoleKeep::Create() {
  UpdateLV();
  UpdateOwnsBuff();
  UpdateSkillBuff();
  // The callback holds a bare this. Destroy must unschedule it with the same key and target before
  // the profile goes away.
  vx::Director::Get().GetScheduler().Schedule([this](float dt) { OnUpdateFarm(dt); }, this, 1.0f,
                                              vx::Scheduler::kRepeatForever, 0, false, kFarmTickKey);
}

void MyRoleKeep::ClearData() {
  // This frees the cursor array but not the table rows it points to. Until levelData_ is set
  // again, GetLevelData looks the row up by experience.
  achieve_.reset();
  levelData_ = nullptr;
}

void MyRoleKeep::Destroy() {
  vx::Director::Get().GetScheduler().Unschedule(kFarmTickKey, this);
  Refresh();
}

int MyRoleKeep::GetMemorySize() {
  // The sum must cover the same blocks as Save, or Encode returns nothing and the save fails.
  return player_->GetMemorySize() + extra_->GetMemorySize() + roles_->GetMemorySize() +
         skills_->GetMemorySize();
}

void MyRoleKeep::Save(KeepWriter& cursor) {
  player_->Save(cursor);
  extra_->Save(cursor);
  roles_->Save(cursor);
  skills_->Save(cursor);
}

bool MyRoleKeep::Read(int version, KeepReader& cursor) {
  auto player = std::make_unique<PlayerKeep>();
  auto extra = std::make_unique<ExtraKeep>();
  auto roles = std::make_unique<RoleOwnKeep>();
  auto skills = std::make_unique<SkillKeep>();
  // All four reads share one cursor, so each block starts where the previous one ended. On the
  // first failure the fresh blocks are dropped and the current ones stay.
  if (!player->Read(version, cursor) || !extra->Read(version, cursor) || !roles->Read(version, cursor) ||
      !skills->Read(version, cursor))
    return false;
  // The old blocks are destroyed here, so references obtained from GetPlayerKeep and its siblings
  // before this point are no longer valid. The level and bonus sums are not recalculated.
  player_ = std::move(player);
  extra_ = std::move(extra);
  roles_ = std::move(roles);
  skills_ = std::move(skills);
  return true;
}

bool MyRoleKeep::Check() {
  return player_->Check() && extra_->Check() && roles_->Check() && skills_->Check();
}

bool MyRoleKeep::Refresh() {
  // A profile built without a file has no handle; it logs the error and returns false.
  if (handle_ && handle_->Save()) return true;
  MySingleton<MyDebug>::GetInstance()->Error(eResultKeep, " MyRoleKeep::save fail");
  return false;
}

bool MyRoleKeep::SetAccountID(const char* id) {
  player_->accountID_ = id != nullptr ? id : "";
  return true;
}

bool MyRoleKeep::SetFacebookID(const char* id) {
  // Null is stored as an empty string, which makes IsLinked false.
  player_->facebookID_ = id != nullptr ? id : "";
  return true;
}

bool MyRoleKeep::SetFacebookToken(const char* id) {
  player_->facebookToken_ = id != nullptr ? id : "";
  return true;
}

bool MyRoleKeep::SetName(const char* name) {
  player_->name_ = name != nullptr ? name : "";
  return true;
}

const std::string& MyRoleKeep::GetAccountID() const {
  return player_->accountID_;
}
const std::string& MyRoleKeep::GetFacebookID() const {
  return player_->facebookID_;
}
const std::string& MyRoleKeep::GetFacebookToken() const {
  return player_->facebookToken_;
}
const std::string& MyRoleKeep::GetName() const {
  return player_->name_;
}

PlayerBaseInfo& MyRoleKeep::Base() {
  return player_->Base();
}
const PlayerBaseInfo& MyRoleKeep::GetBaseInfo() const {
  return player_->Base();
}
int64_t MyRoleKeep::GetMoney() const {
  return GetBaseInfo().money_;
}
int32_t MyRoleKeep::GetDiamond() const {
  return GetBaseInfo().diamond_;
}
int32_t MyRoleKeep::GetExp() const {
  return GetBaseInfo().exp_;
}
uint16_t MyRoleKeep::GetRoleID() const {
  return GetBaseInfo().roleID_;
}
uint16_t MyRoleKeep::GetLevel() const {
  return GetLevelData()->PlayersLv;
}

const LevelData* MyRoleKeep::GetLevelData() const {
  // While a row is cached, experience is not consulted, so the level follows levelData_ rather
  // than exp_.
  return levelData_ != nullptr ? levelData_
                               : MySingleton<MyLevelDataMgr>::GetInstance()->GetDataByExp(GetExp());
}

void MyRoleKeep::Announce(const char* channel, void* payload) {
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(channel, payload);
}
