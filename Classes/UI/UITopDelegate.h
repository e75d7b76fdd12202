// UITopDelegate: what the top bar asks of its scene — open the tutorial for a new player.
#pragma once

class UITopDelegate {
 public:
  virtual ~UITopDelegate() = default;
  virtual void onNewbieClick() = 0;
};
