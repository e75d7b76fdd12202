// MyGlobalDataMgr: merging friends and keeping board rows.
#include "PreMgr/MyGlobalDataMgr.h"

// Merges friend records from two sources into one map keyed by facebookID_ and files board rows
// under the chosen board. Each setter overwrites just its own fields of a known friend, so the
// sources may answer in either order.
void MyGlobalDataMgr::SetFriendFBData(const FriendData& friendData) {
  auto [it, added] = friends_.try_emplace(friendData.facebookID_, friendData);
  if (added) return;
  it->second.name_ = friendData.name_;
  it->second.pictureUrl_ = friendData.pictureUrl_;
}

void MyGlobalDataMgr::SetFriendRankData(const FriendData& friendData) {
  auto [it, added] = friends_.try_emplace(friendData.facebookID_, friendData);
  if (added) return;
  FriendData& stored = it->second;
  stored.roleID_ = friendData.roleID_;
  stored.level_ = friendData.level_;
  stored.allGames_ = friendData.allGames_;
  stored.winGames_ = friendData.winGames_;
  stored.winMoney_ = friendData.winMoney_;
}

std::list<FriendData> MyGlobalDataMgr::GetFriendDataList() const {
  std::list<FriendData> out;
  for (const auto& entry : friends_) out.push_back(entry.second);
  return out;
}

void MyGlobalDataMgr::RemoveNoParseFriendData() {
  for (auto it = friends_.begin(); it != friends_.end();) {
    // Run this after SetFriendRankData has filled the counts, or friends still at 0 are lost.
    it = it->second.allGames_ == 0 ? friends_.erase(it) : std::next(it);
  }
}

void MyGlobalDataMgr::ResetRankData() {
  for (int board = 0; board < kBoards; ++board) {
    rankLists_[board].clear();
    rankLoaded_[board] = false;
    rankRequested_[board] = false;
  }
}

void MyGlobalDataMgr::AddRankData(const RankData& row) {
  // SetRankIndex must name the board before its rows arrive; until then they go to board 0.
  rankLists_[rankIndex_].push_back(row);
}
