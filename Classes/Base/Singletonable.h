// Singletonable: the life cycle every manager shares. The constructor loads, Create starts
// (listeners, timers), Destroy stops; GameApp calls Create and Destroy explicitly.
#pragma once

class Singletonable {
 public:
  virtual ~Singletonable() = default;
  virtual void Create() {}
  virtual void Destroy() {}
};
