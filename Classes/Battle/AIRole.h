// AIRole: a computer opponent. It answers each statement after its own drawn delay, right with
// its drawn hit rate, both varied a little for every statement.
#pragma once

#include <string>

#include "Battle/Role.h"
#include "PreMgr/Stepable.h"

class AIRole : public Role, public Stepable {
 public:
  // Null when the figure cannot be built.
  static AIRole* Create(const char* name, int32_t roleId, int32_t scoreBonus, float delay, float hitRate);
  ~AIRole() override;

  void OnSubjectStateChange(SubjectStateType state) override;
  bool Step(float seconds) override;

  float GetDelay() const { return delay_; }
  float GetHitRate() const { return hitRate_; }
  float GetCountdown() const { return countdown_; }

 private:
  template <typename T, typename... Args>
  friend T* vx::CreateNode(Args&&... args);
  AIRole(std::string name, const RoleData* row, int32_t pointsPerAnswer, float delay, float hitRate);

  float delay_;
  float hitRate_;
  float countdown_ = 0;
};
