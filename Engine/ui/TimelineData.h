// TimelineData: the animation part of a layout file, read once and shared by every timeline
// made from that file: frames per second, named animations as frame ranges, and key-framed
// tracks that move, scale, turn, fade, show/hide a node or change the picture it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Engine/base/Types.h"
#include "Engine/ui/LayoutJson.h"

namespace vx::ui {

enum class TrackProperty { kPosition, kScale, kRotation, kOpacity, kVisible, kPicture };
// How a key frame moves on to the next one.
enum class Ease { kLinear, kIn, kOut, kInOut, kBackOut, kStep };

struct KeyFrame {
  int frame = 0;
  Ease ease = Ease::kLinear;
  Vec2 value;           // position and scale; rotation and opacity use x
  bool visible = true;  // visibility
  std::string picture;  // shown picture
};

struct Track {
  std::string node;  // the node's name, looked up under the node the timeline runs on
  TrackProperty property = TrackProperty::kPosition;
  std::vector<KeyFrame> frames;  // ascending frame numbers
};

struct AnimationInfo {
  std::string name;
  int start = 0;
  int end = 0;
};

struct TimelineData {
  static constexpr int kMaxFrame = 1000000;

  float fps = 60;
  int duration = 0;  // the last frame of the whole timeline
  std::vector<AnimationInfo> animations;
  std::vector<Track> tracks;

  const AnimationInfo* FindAnimation(const std::string& name) const;

  // Reads the "Timeline" object of a layout file; problems are noted and the wrong parts
  // skipped. Null when the file has no timeline.
  static std::shared_ptr<const TimelineData> Read(const rapidjson::Value& root, json::Problems& problems);
};

// Eased fraction t (0..1) of a key-frame segment.
float ApplyEase(Ease ease, float t);

}  // namespace vx::ui
