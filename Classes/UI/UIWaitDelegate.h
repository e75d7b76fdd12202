// UIWaitDelegate: what the home panel asks of its scene — build the panel a building opens.
#pragma once

class UIWaitDelegate {
 public:
  virtual ~UIWaitDelegate() = default;
  virtual void onRankingClick() = 0;
  virtual void onLevelClick() = 0;
  virtual void onInfoClick() = 0;
  virtual void onFriendClick() = 0;
  virtual void onSkillClick() = 0;
};
