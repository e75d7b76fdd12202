// SpriteFrameCache: sprite frames by name. A sheet (a JSON frame list beside its PNG) adds one
// frame per entry; a single picture is reachable by its file name as a frame of its own, so
// code and layouts can name either without knowing which it is. The sheet format is written
// down in docs/formats/sheets.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Engine/assets/SpriteFrame.h"

namespace vx {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& Get();

  // Reads the frame list `listFile` and adds its frames on the texture `textureFile` (loaded in
  // the current default pixel format). Returns the number of frames added; a missing or bad
  // file logs one line and adds nothing.
  int AddSpriteFramesWithFile(const std::string& listFile, const std::string& textureFile);
  // Same from frame-list bytes (the entry the fuzz target drives).
  int AddSpriteFramesWithBytes(const char* bytes, size_t size, const std::string& what,
                               const std::string& textureFile);

  // A frame added by a sheet or by name; null when there is none.
  SpriteFrame* GetSpriteFrameByName(const std::string& name) const;
  // A frame by name, else the whole picture file of that name (cached as a frame); null (with
  // one log line) when neither exists. What sprites and widgets use to find their pictures.
  SpriteFrame* FindPicture(const std::string& nameOrFile);

  void RemoveSpriteFrames();
  // Removes the whole-picture frames FindPicture made that nothing else holds (the frames of
  // sheets stay: they were loaded ahead on purpose). Returns how many went.
  size_t RemoveUnusedPictures();
  size_t Count() const { return frames_.size(); }

 private:
  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
  std::unordered_set<std::string> pictures_;  // names in frames_ that FindPicture added
};

}  // namespace vx
