// Stepable: an object stepped every frame while a battle is being played.
#pragma once

class Stepable {
 public:
  virtual ~Stepable() = default;
  // Returns false to leave the step list.
  virtual bool Step(float seconds) = 0;
};
