// MyUIMgr: the registry of the current scene's panels by UI index. Game logic and server
// replies reach panels only through RunUI, never by holding a panel pointer.
#pragma once

#include <map>

#include "Base/Singletonable.h"
#include "Base/UIBase.h"

class MyUIMgr : public Singletonable {
 public:
  MyUIMgr() { alive_ = true; }
  ~MyUIMgr() override { alive_ = false; }
  // Whether the manager exists now (panels destroyed at exit may outlive it).
  static bool Alive() { return alive_; }

  void RegisterUI(int index, UIBase* panel);
  void UnregisterUI(int index);
  // Frees every slot that still holds `panel` (a slot taken over by another panel keeps it).
  void UnregisterPanel(const UIBase* panel);
  // False when no panel is registered under the index; otherwise the panel's answer.
  bool RunUI(int index, UIRunType type, void* arg1 = nullptr, void* arg2 = nullptr);
  UIBase* GetUI(int index) const;

  // The panel that last asked for the friend list (8 friends, 9 ranking; 0 until set).
  int GetFriendsRequester() const { return friendsRequester_; }
  void SetFriendsRequester(int index) { friendsRequester_ = index; }

 private:
  std::map<int, UIBase*> panels_;  // not owned: panels belong to their scene
  int friendsRequester_ = 0;
  static inline bool alive_ = false;
};
