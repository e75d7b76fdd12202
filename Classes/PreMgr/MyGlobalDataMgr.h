// MyGlobalDataMgr: the per-run store shared by the online screens — Facebook friends merged
// with their server numbers, the two world-board lists, and a handful of per-run flags.
#pragma once

#include <list>
#include <map>
#include <string>

#include "Base/Singletonable.h"
#include "Service/FriendData.h"
#include "Service/RankData.h"

class MyGlobalDataMgr : public Singletonable {
 public:
  static constexpr int kBoards = 2;  // 0 matches won, 1 coins won

  // Unknown friends are added whole; a known one takes only its Facebook name and picture.
  void SetFriendFBData(const FriendData& friendData);
  // Unknown friends are added whole; a known one takes only the server's numbers.
  void SetFriendRankData(const FriendData& friendData);
  std::list<FriendData> GetFriendDataList() const;
  const std::map<std::string, FriendData>& GetFriends() const { return friends_; }
  // Removes every friend without a match played (no server record).
  void RemoveNoParseFriendData();
  // Clears both board lists and their loaded and requested flags.
  void ResetRankData();
  // Appends a row to the board the last request named.
  void AddRankData(const RankData& row);

  std::list<RankData>& GetRankList(int board) { return rankLists_[Board(board)]; }
  bool IsRankLoaded(int board) const { return rankLoaded_[Board(board)]; }
  void SetRankLoaded(int board, bool loaded) { rankLoaded_[Board(board)] = loaded; }
  bool IsRankRequested(int board) const { return rankRequested_[Board(board)]; }
  void SetRankRequested(int board, bool requested) { rankRequested_[Board(board)] = requested; }
  int GetRankIndex() const { return rankIndex_; }
  void SetRankIndex(int board) { rankIndex_ = Board(board); }

  bool friendDataLoaded_ = false;
  int selectedStage_ = 1;
  bool playAgain_ = false;
  std::string foundFacebookID_;
  bool forumLink_ = false;
  bool published_ = false;
  bool newPlayer_ = false;
  bool missionsShown_ = false;

 private:
  // Any other index is taken as board 0, so no caller can step outside the two lists.
  static int Board(int board) { return board == 1 ? 1 : 0; }

  std::map<std::string, FriendData> friends_;
  std::list<RankData> rankLists_[kBoards];
  bool rankLoaded_[kBoards] = {};
  bool rankRequested_[kBoards] = {};
  int rankIndex_ = 0;
};
