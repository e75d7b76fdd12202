// MyResourceMgr: loads every sprite sheet and layout animation of "Data/Preload.json" into the
// engine's caches before the home screen is built, one file a frame so that the loading
// screen keeps moving, and reports the progress in percent on "eLoadUpdate".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Singletonable.h"
#include "Engine/base/Ref.h"
#include "PreMgr/PreloadData.h"

class MyResourceMgr : public vx::Ref, public Singletonable {
 public:
  static constexpr const char* kPath = "Data/Preload.json";
  static constexpr float kInterval = 1.0f / 60;

  MyResourceMgr() { InitData(); }

  void Destroy() override;
  void InitData();
  // Starts the walk: reports 0 (or 100 at once when there is nothing to load).
  void Check();
  // One row of the walk.
  void Preload(float dt);
  void ClearData();

  size_t GetRowCount() const { return rows_.size(); }

 private:
  static void Report(int32_t percent);
  static void LoadSheet(const PreloadData& row);

  std::vector<PreloadData> rows_;
  int32_t next_ = 0;
};
