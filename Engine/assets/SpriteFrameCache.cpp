// SpriteFrameCache: frame lists read with RapidJSON, every member type-checked first.
#include "Engine/assets/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include <vector>

#include "Engine/assets/FileUtils.h"
#include "Engine/assets/TextureCache.h"
#include "Engine/base/BoundedJson.h"
#include "Engine/base/Log.h"

namespace vx {

namespace {

// Turns JSON frame lists into named frames of one texture, and serves pictures by frame name or
// file name from the same map. A list is checked in two passes: the shape and ranges of each entry
// before the texture is loaded, then its fit inside the texture. `frames_` holds both kinds of
// frame, while `pictures_` marks the names FindPicture loaded as whole files, which are the ones
// RemoveUnusedPictures may drop.
struct FrameEntry {
  std::string name;
  Rect rect;
};

// Takes only JSON integers within int's range: "3" and 3.0 both fail, and `out` then keeps its
// value.
bool ReadInt(const rapidjson::Value& object, const char* key, int& out) {
  auto it = object.FindMember(key);
  if (it == object.MemberEnd() || !it->value.IsInt()) return false;
  out = it->value.GetInt();
  return true;
}

bool ReadEntry(const rapidjson::Value& v, FrameEntry& out) {
  if (!v.IsObject()) return false;
  auto name = v.FindMember("name");
  if (name == v.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0) return false;
  int x = 0, y = 0, w = 0, h = 0;
  if (!ReadInt(v, "x", x) || !ReadInt(v, "y", y) || !ReadInt(v, "w", w) || !ReadInt(v, "h", h)) return false;
  // Zero is valid for a position but not for a side, since SpriteFrame::Create reads an empty rect
  // as the whole texture. The upper limits keep every value and sum exact as a float.
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || w > Image::kMaxSide || h > Image::kMaxSide ||
      x > Image::kMaxSide || y > Image::kMaxSide)
    return false;
  out.name.assign(name->value.GetString(), name->value.GetStringLength());
  out.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  return true;
}

// Tests only the far edges, because ReadEntry has refused negative positions. Touching the edge is
// allowed: in a texture 128 wide, x 96 with w 32 fits and x 97 does not.
bool InsideTexture(const Rect& r, const Texture& t) {
  return r.origin.x + r.size.width <= static_cast<float>(t.Width()) &&
         r.origin.y + r.size.height <= static_cast<float>(t.Height());
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::Get() {
  static SpriteFrameCache cache;
  return cache;
}

int SpriteFrameCache::AddSpriteFramesWithFile(const std::string& listFile, const std::string& textureFile) {
  const std::string full = FileUtils::Get().FullPath(listFile);
  if (full.empty()) {
    EngineLog(LogPriority::kError, "SpriteFrameCache::AddSpriteFramesWithFile %s not found",
              listFile.c_str());
    return 0;
  }
  const std::string text = FileUtils::Get().ReadText(full);
  return AddSpriteFramesWithBytes(text.data(), text.size(), listFile, textureFile);
}

int SpriteFrameCache::AddSpriteFramesWithBytes(const char* bytes, size_t size, const std::string& what,
                                               const std::string& textureFile) {
  rapidjson::Document doc;
  // The flag ends parsing after the root value, so bytes that follow it are not an error.
  const rapidjson::ParseResult parsed =
      BoundedJson::Parse<rapidjson::kParseStopWhenDoneFlag>(doc, bytes, size);
  if (parsed.IsError()) {
    EngineLog(LogPriority::kError, "SpriteFrameCache %s parse error at %zu: %s", what.c_str(),
              parsed.Offset(), BoundedJson::Describe(parsed).c_str());
    return 0;
  }
  // The order matters: RapidJSON's member lookup needs an object, and indexing needs the member to
  // exist.
  if (!doc.IsObject() || !doc.HasMember("frames") || !doc["frames"].IsArray()) {
    EngineLog(LogPriority::kError, "SpriteFrameCache %s has no \"frames\" array", what.c_str());
    return 0;
  }
  std::vector<FrameEntry> entries;
  size_t bad = 0;
  for (const rapidjson::Value& v : doc["frames"].GetArray()) {
    FrameEntry e;
    if (ReadEntry(v, e)) {
      entries.push_back(std::move(e));
    } else {
      ++bad;
    }
  }
  // Checked before the texture is requested, so a list without a usable entry loads no picture.
  if (entries.empty()) {
    EngineLog(LogPriority::kError, "SpriteFrameCache %s lists no usable frame", what.c_str());
    return 0;
  }
  Texture* texture = TextureCache::Get().AddImage(textureFile);
  if (texture == nullptr) return 0;  // the texture cache logged why
  int added = 0;
  for (const FrameEntry& e : entries) {
    if (!InsideTexture(e.rect, *texture)) {
      ++bad;
      continue;
    }
    // A repeated name replaces the earlier frame yet still counts, so a list naming one frame
    // twice returns 2.
    frames_[e.name] = SpriteFrame::Create(texture, e.rect);
    // The name now belongs to a list. Left in `pictures_`, it would let RemoveUnusedPictures drop
    // the listed frame.
    pictures_.erase(e.name);
    ++added;
  }
  if (bad > 0)
    EngineLog(LogPriority::kWarn, "SpriteFrameCache %s skipped %zu bad frame entries", what.c_str(), bad);
  return added;
}

SpriteFrame* SpriteFrameCache::GetSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::FindPicture(const std::string& nameOrFile) {
  if (nameOrFile.empty()) return nullptr;
  // A frame already in the map wins over a file of the same name, and a picture loaded earlier is
  // found here too.
  if (SpriteFrame* frame = GetSpriteFrameByName(nameOrFile)) return frame;
  Texture* texture = TextureCache::Get().AddImage(nameOrFile);
  if (texture == nullptr) return nullptr;
  SpriteFrame* frame = SpriteFrame::Create(texture);
  frames_[nameOrFile] = frame;
  pictures_.insert(nameOrFile);
  return frame;
}

void SpriteFrameCache::RemoveSpriteFrames() {
  frames_.clear();
  pictures_.clear();
}

// Returns how many names left `pictures_`, including those whose frame was already gone. Frames
// that came from lists are not considered.
size_t SpriteFrameCache::RemoveUnusedPictures() {
  return std::erase_if(pictures_, [this](const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return true;
    // A count of 1 means the map holds the last reference; a higher count means the frame is still
    // in use elsewhere.
    if (it->second->ReferenceCount() != 1) return false;
    frames_.erase(it);
    return true;
  });
}

}  // namespace vx
