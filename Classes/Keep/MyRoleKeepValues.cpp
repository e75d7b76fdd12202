// MyRoleKeep: coins, diamonds, experience and level, counters, friends and the farm.
#include <cstdio>
#include <limits>

#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Data/ContentIds.h"
#include "Data/LevelData.h"
#include "Data/MyLevelDataMgr.h"
#include "Keep/KeepClock.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/NoticeRow.h"
#include "Keep/PlayerKeep.h"
#include "PreMgr/MyNoticeMgr.h"

namespace {

constexpr uint16_t kPaidFriends = 100;        // each new friend pays a diamond up to the hundredth
constexpr int64_t kMaxShownSeconds = 359939;  // 99:59 when rounded up to minutes

// Counters stop at their bounds instead of wrapping.
template <typename T>
T Saturated(T value, T delta) {
  T sum;
  // The built-in reports overflow without undefined behaviour. Only a positive delta can cross the
  // upper bound, so the sign of delta picks the limit: for int32_t, 2147483640 plus 10 gives
  // 2147483647.
  if (!__builtin_add_overflow(value, delta, &sum)) return sum;
  return delta > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace

// Refuses rather than saturates, so a false result doubles as "cannot afford": with 50 coins a
// delta of -80 sums to -30 and the balance stays at 50. Overflow is refused the same way, and
// nothing is announced in either case.
bool MyRoleKeep::_AddMoney(int64_t delta) {
  int64_t sum = 0;
  if (__builtin_add_overflow(Base().money_, delta, &sum) || sum < 0) return false;
  Base().money_ = sum;
  player_->UpdateCheckValue();
  // Listeners get the address of the live 64-bit balance. MySetKeep::OnEventMoneyChange casts it
  // to const int64_t*, so the type of money_ and that cast must change together.
  Announce(MyEvent::kMoneyChange, &Base().money_);
  return true;
}

// Same refusal rule as _AddMoney, but diamonds are 32-bit and so is the payload that listeners
// read.
bool MyRoleKeep::_AddDiamond(int32_t delta) {
  int32_t sum = 0;
  if (__builtin_add_overflow(Base().diamond_, delta, &sum) || sum < 0) return false;
  Base().diamond_ = sum;
  player_->UpdateCheckValue();
  Announce(MyEvent::kDiamondChange, &Base().diamond_);
  return true;
}

bool MyRoleKeep::_AddExp(int32_t delta) {
  Base().exp_ = Saturated(Base().exp_, delta);
  player_->UpdateCheckValue();
  // The level row and its bonuses are brought up to date before the experience event goes out, so
  // its listeners don't meet the bonuses of the previous level.
  UpdateLV();
  AnnounceExp();
  return true;
}

void MyRoleKeep::AnnounceExp() {
  // The payload lives on this stack frame; a listener that needs it later must copy it rather than
  // keep the pointer.
  ExpChangeData payload{GetExp(), GetLevel()};
  Announce(MyEvent::kExpChange, &payload);
}

void MyRoleKeep::CounterChanged(AcheiveType kind) {
  player_->UpdateCheckValue();
  Evaluate(kind);
}

bool MyRoleKeep::_AddAllGameCount(int32_t delta) {
  Base().allGames_ = Saturated(Base().allGames_, delta);
  CounterChanged(eAcheiveAllGames);
  return true;
}

bool MyRoleKeep::_AddWinGameCount(int32_t delta) {
  Base().winGames_ = Saturated(Base().winGames_, delta);
  CounterChanged(eAcheiveWinGames);
  // CounterChanged evaluates one kind only, so the second achievement that depends on this counter
  // needs its own call.
  Evaluate(eAcheiveLoseGames);
  return true;
}

bool MyRoleKeep::_AddAllQACount(int32_t delta) {
  Base().allQAs_ = Saturated(Base().allQAs_, delta);
  player_->UpdateCheckValue();
  return true;
}

bool MyRoleKeep::_AddWinQACount(int32_t delta) {
  Base().winQAs_ = Saturated(Base().winQAs_, delta);
  CounterChanged(eAcheiveWinQAs);
  return true;
}

bool MyRoleKeep::_AddWinMoney(int64_t delta) {
  // Unlike the other counters, this total takes no zero or negative delta, so it can only grow.
  if (delta <= 0) return false;
  Base().winMoney_ = Saturated(Base().winMoney_, delta);
  CounterChanged(eAcheiveWinMoney);
  return true;
}

bool MyRoleKeep::_SetFriendNumber(uint16_t count) {
  const uint16_t stored = Base().friendNumber_;
  // The stored number is the highest count seen. Losing friends and gaining them back therefore
  // pays no diamonds until the old peak is passed.
  if (count <= stored) return false;
  if (stored < kPaidFriends) {
    // Pays only for the part below the limit: going from 95 to 103 friends gives 100 - 95 = 5
    // diamonds, while the notice title is given all 8 new friends. From 100 stored friends on,
    // this block is skipped.
    const int32_t gain = (count < kPaidFriends ? count : kPaidFriends) - stored;
    Base().diamond_ = Saturated(Base().diamond_, gain);
    Announce(MyEvent::kDiamondChange, &Base().diamond_);
    const std::string title = NoticeRow::Title(ContentIds::kNoticeFriends, "d", count - stored);
    const std::string text = NoticeRow::Text(ContentIds::kNoticeFriends, "d", gain);
    NoticeRow::Push(ContentIds::kNoticeFriends, title.c_str(), text.c_str());
  }
  Base().friendNumber_ = count;
  CounterChanged(eAcheiveFriends);
  return true;
}

void MyRoleKeep::UpdateLV() {
  const LevelData* row = MySingleton<MyLevelDataMgr>::GetInstance()->GetDataByExp(GetExp());
  // Rows are compared by address, so experience gained within one level stops here and causes no
  // notice.
  if (row == levelData_) return;
  levelData_ = row;
  // The column numbers do not follow the order of the bonuses: type 2 feeds coins, type 1 the
  // score and type 3 experience.
  levelCoinBonus_ = row->PlayersType2;
  levelScoreBonus_ = row->PlayersType1;
  levelExpBonus_ = row->PlayersType3;
  // Without achieve_ the bonuses are still set, but no notice or achievement follows.
  if (!achieve_) return;
  NoticeRow::Push(eNotifyLevelUp);
  Evaluate(eAcheiveLevel);
}

int64_t MyRoleKeep::GetAllowFarmMoney() const {
  // An interval of 0 (a skill row without one) counts as the shortest, one second; a clock set
  // back farms nothing rather than a negative amount.
  const int64_t gap = farmGap_ == 0 ? 1 : farmGap_;
  const int64_t elapsed = GetFarmSeconds();
  // Whole intervals only: with a gap of 30 and a storage of 100, 1000 seconds give 33 coins, and
  // 4000 seconds give 133, cut to 100.
  int64_t amount = elapsed > 0 ? elapsed / gap : 0;
  if (amount > farmStorage_) amount = farmStorage_;
  return amount < 0 ? 0 : amount;
}

int64_t MyRoleKeep::GetFarmSeconds() const {
  // A damaged farm time far from now stops at the 64-bit bounds instead of wrapping.
  int64_t elapsed = 0;
  if (!__builtin_sub_overflow(KeepClock::Now(), GetBaseInfo().farmTime_, &elapsed)) return elapsed;
  // Subtracting a very negative time overflows upwards, a very large one downwards.
  // GetAllowFarmMoney turns the first into a full storage and the second into 0.
  return GetBaseInfo().farmTime_ < 0 ? INT64_MAX : INT64_MIN;
}

// The result points into farmText_, so the next call overwrites it; copy the text to keep it.
const char* MyRoleKeep::GetFullStorageLeftTime() {
  const uint32_t gap = farmGap_ == 0 ? 1u : farmGap_;
  // The storage time is a 32-bit product, as the server computes it.
  const auto full = static_cast<int32_t>(static_cast<uint32_t>(farmStorage_) * gap);
  int64_t remaining = 0;
  const bool overflow =
      __builtin_add_overflow(GetBaseInfo().farmTime_, static_cast<int64_t>(full), &remaining) ||
      __builtin_sub_overflow(remaining, KeepClock::Now(), &remaining);
  if (!overflow && remaining <= 0) {
    std::snprintf(farmText_, sizeof farmText_, "--:--");
  } else if (overflow || remaining > kMaxShownSeconds) {
    std::snprintf(farmText_, sizeof farmText_, "99:59");
  } else {
    // Rounds up so that a started minute still shows: 61 seconds become 2 minutes, "00:02". The
    // largest value that gets here, 359939, gives 5999 minutes, "99:59".
    const int minutes = static_cast<int>((remaining + 59) / 60);
    std::snprintf(farmText_, sizeof farmText_, "%02d:%02d", minutes / 60, minutes % 60);
  }
  return farmText_;
}

void MyRoleKeep::OnUpdateFarm(float dt) {
  (void)dt;
  Announce(MyEvent::kUpdateFarm, nullptr);
}

// Applies the rule of GetAllowFarmMoney to a duration given by the caller, not to the stored farm
// time.
bool MyRoleKeep::_FarmMoney(int64_t seconds) {
  if (!Check()) return false;
  const int64_t gap = farmGap_ == 0 ? 1 : farmGap_;
  int64_t amount = seconds > 0 ? seconds / gap : 0;  // a clock set back farms nothing
  if (amount > farmStorage_) amount = farmStorage_;
  if (amount < 0) amount = 0;
  // The timer restarts even when nothing was earned, and the remainder is dropped: 100 seconds at
  // a gap of 30 pay 3 coins and the last 10 seconds are lost.
  Base().farmTime_ = KeepClock::Now();
  Base().money_ = Saturated(Base().money_, amount);
  player_->UpdateCheckValue();
  if (amount != 0) {
    const std::string title = NoticeRow::Title(ContentIds::kNoticeCoins, "");
    // "D" makes the formatter read a long long, and variadic arguments are not converted to fit,
    // so the cast must stay.
    const std::string text = NoticeRow::Text(ContentIds::kNoticeCoins, "D", static_cast<long long>(amount));
    NoticeRow::Push(ContentIds::kNoticeCoins, title.c_str(), text.c_str());
  }
  Announce(MyEvent::kUpdateFarm, nullptr);
  Announce(MyEvent::kMoneyChange, &Base().money_);
  return true;
}

bool MyRoleKeep::_UpdatePlayerBaseInfo(std::unique_ptr<PlayerBaseInfo> base) {
  if (!base) return false;
  // The old record is destroyed here, so references taken from Base() earlier dangle. The check
  // value and level are then rebuilt from the new record before listeners are told.
  player_->ReplaceBase(std::move(base));
  player_->UpdateCheckValue();
  UpdateLV();
  Announce(MyEvent::kMoneyChange, &Base().money_);
  Announce(MyEvent::kDiamondChange, &Base().diamond_);
  AnnounceExp();
  return true;
}
