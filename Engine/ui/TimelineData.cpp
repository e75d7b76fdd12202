// TimelineData: reading the timeline part of a layout file.
#include "Engine/ui/TimelineData.h"

#include <algorithm>
#include <cmath>

namespace vx::ui {

namespace {

// Reads the "Timeline" object of a layout file into key-framed tracks and named frame ranges, and
// computes the eased fractions used in playback. TimelineData::Read takes the speed and duration
// first, then hands the tracks to ReadTrack, which checks each key frame through ReadValue, and
// reads the animations last. A wrong part is noted in the shared problems object and skipped while
// reading goes on. The duration only grows after it is read, so it covers the kept key frames and
// animations.
constexpr size_t kMaxTracks = 10000;
// Counted over all tracks of a file together, since Read passes the same counter to each ReadTrack
// call.
constexpr size_t kMaxKeyFrames = 100000;

// The match is exact, including case, and `out` is untouched when the name is unknown.
bool PropertyOf(const std::string& name, TrackProperty& out) {
  static const std::pair<const char*, TrackProperty> kNames[] = {
      {"Position", TrackProperty::kPosition}, {"Scale", TrackProperty::kScale},
      {"Rotation", TrackProperty::kRotation}, {"Opacity", TrackProperty::kOpacity},
      {"Visible", TrackProperty::kVisible},   {"Picture", TrackProperty::kPicture}};
  for (const auto& [text, property] : kNames) {
    if (name == text) {
      out = property;
      return true;
    }
  }
  return false;
}

// An unknown name leaves `out` alone, so a key frame with one keeps its default linear ease.
bool EaseOf(const std::string& name, Ease& out) {
  static const std::pair<const char*, Ease> kNames[] = {{"Linear", Ease::kLinear},   {"In", Ease::kIn},
                                                        {"Out", Ease::kOut},         {"InOut", Ease::kInOut},
                                                        {"BackOut", Ease::kBackOut}, {"Step", Ease::kStep}};
  for (const auto& [text, ease] : kNames) {
    if (name == text) {
      out = ease;
      return true;
    }
  }
  return false;
}

// The value of one key frame for the track's property; false when it has the wrong form.
bool ReadValue(const rapidjson::Value& key, TrackProperty property, KeyFrame& frame) {
  auto it = key.FindMember("Value");
  if (it == key.MemberEnd()) return false;
  const rapidjson::Value& v = it->value;
  switch (property) {
    case TrackProperty::kPosition:
      return json::Vec2Of(v, frame.value);
    case TrackProperty::kScale:
      // A single number scales both axes, so 2 becomes (2, 2); otherwise the value must have the
      // form Vec2Of accepts.
      if (json::FloatOf(v, frame.value.x)) {
        frame.value.y = frame.value.x;
        return true;
      }
      return json::Vec2Of(v, frame.value);
    case TrackProperty::kRotation:
      return json::FloatOf(v, frame.value.x);
    case TrackProperty::kOpacity:
      // Only whole numbers pass: rapidjson holds 128.0 as a double, for which IsInt is false.
      if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) return false;
      frame.value.x = static_cast<float>(v.GetInt());
      return true;
    case TrackProperty::kVisible:
      if (!v.IsBool()) return false;
      frame.visible = v.GetBool();
      return true;
    case TrackProperty::kPicture:
      if (!v.IsString()) return false;
      // Passing the length copies a string with a zero character inside it in full.
      frame.picture.assign(v.GetString(), v.GetStringLength());
      return true;
  }
  return false;
}

// A track without a node, a known property or a list is dropped whole, while a wrong key frame
// costs only itself.
void ReadTrack(const rapidjson::Value& t, size_t index, TimelineData& data, size_t& keyFrames,
               json::Problems& problems) {
  const std::string where = "track " + std::to_string(index);
  Track track;
  std::string property;
  if (!json::ReadString(t, "Node", track.node, where, problems) || track.node.empty()) {
    problems.Add(where + " names no node");
    return;
  }
  if (!json::ReadString(t, "Property", property, where, problems) || !PropertyOf(property, track.property)) {
    problems.Add(where + " has an unknown property \"" + property + "\"");
    return;
  }
  auto frames = t.FindMember("Frames");
  if (frames == t.MemberEnd() || !frames->value.IsArray()) {
    problems.Add(where + " has no \"Frames\" list");
    return;
  }
  for (const rapidjson::Value& key : frames->value.GetArray()) {
    // The count is never reset, so past the limit the track being read is dropped whole, and each
    // later track with a key frame in its list stops here too.
    if (++keyFrames > kMaxKeyFrames) {
      problems.Add("too many key frames");
      return;
    }
    KeyFrame frame;
    std::string ease;
    if (!key.IsObject() ||
        !json::ReadInt(key, "Frame", frame.frame, 0, TimelineData::kMaxFrame, where, problems) ||
        !ReadValue(key, track.property, frame)) {
      problems.Add(where + " has a key frame without a frame number or a fitting value");
      continue;
    }
    if (json::ReadString(key, "Ease", ease, where, problems) && !EaseOf(ease, frame.ease)) {
      std::string line = where;
      line += " has an unknown ease \"";
      line += ease;
      line += '"';
      problems.Add(line);
    }
    track.frames.push_back(std::move(frame));
  }
  // ApplyTrack searches by halving, which needs ascending frames. The sort is stable, so of two
  // key frames with the same number the later one in the file holds from that frame on.
  std::stable_sort(track.frames.begin(), track.frames.end(),
                   [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
  // ApplyTrack reads the first key frame without a check, so an empty track must not be stored.
  if (!track.frames.empty()) {
    // Read before the move below empties the track. A duration of 50 with a last key frame at 80
    // becomes 80.
    data.duration = std::max(data.duration, track.frames.back().frame);
    data.tracks.push_back(std::move(track));
  }
}

}  // namespace

// The first of two animations with the same name wins. The pointer leads into this object's list,
// so it is good only as long as the data lives.
const AnimationInfo* TimelineData::FindAnimation(const std::string& name) const {
  for (const AnimationInfo& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

std::shared_ptr<const TimelineData> TimelineData::Read(const rapidjson::Value& root,
                                                       json::Problems& problems) {
  if (!root.IsObject()) return nullptr;
  auto it = root.FindMember("Timeline");
  // A layout without a timeline adds no problem, unlike one whose "Timeline" has the wrong type.
  if (it == root.MemberEnd()) return nullptr;
  const rapidjson::Value& t = it->value;
  if (!t.IsObject()) {
    problems.Add("\"Timeline\" is not an object");
    return nullptr;
  }
  auto data = std::make_shared<TimelineData>();
  // Read into a local first, so that a value out of range leaves the default of 60 in place.
  float fps = data->fps;
  if (json::ReadFloat(t, "FPS", fps, "the timeline", problems)) {
    if (fps >= 1 && fps <= 240) {
      data->fps = fps;
    } else {
      problems.Add("\"FPS\" of the timeline is not from 1 to 240");
    }
  }
  json::ReadInt(t, "Duration", data->duration, 0, kMaxFrame, "the timeline", problems);

  auto tracks = t.FindMember("Tracks");
  if (tracks != t.MemberEnd()) {
    if (!tracks->value.IsArray()) {
      problems.Add("\"Tracks\" of the timeline is not a list");
    } else {
      size_t keyFrames = 0;
      size_t index = 0;
      for (const rapidjson::Value& track : tracks->value.GetArray()) {
        if (index >= kMaxTracks) {
          problems.Add("too many tracks");
          break;
        }
        if (track.IsObject()) {
          ReadTrack(track, index, *data, keyFrames, problems);
        } else {
          problems.Add("track " + std::to_string(index) + " is not an object");
        }
        // Entries that are not objects count too, so the number in a problem text is the place in
        // the file's list, from 0.
        ++index;
      }
    }
  }

  auto animations = t.FindMember("Animations");
  if (animations != t.MemberEnd()) {
    if (!animations->value.IsArray()) {
      problems.Add("\"Animations\" of the timeline is not a list");
    } else {
      for (const rapidjson::Value& a : animations->value.GetArray()) {
        AnimationInfo info;
        // The name is read first because the problem texts for "Start" and "End" include it; &&
        // stops at the first failure.
        const bool ok =
            a.IsObject() && json::ReadString(a, "Name", info.name, "an animation", problems) &&
            json::ReadInt(a, "Start", info.start, 0, kMaxFrame, "animation " + info.name, problems) &&
            json::ReadInt(a, "End", info.end, 0, kMaxFrame, "animation " + info.name, problems);
        // Equal "Start" and "End" are allowed and give a range of one frame.
        if (!ok || info.name.empty() || info.end < info.start) {
          problems.Add("an animation needs a name and a frame range with \"Start\" <= \"End\"");
          continue;
        }
        data->duration = std::max(data->duration, info.end);
        data->animations.push_back(std::move(info));
      }
    }
  }
  return data;
}

// Except for kStep, each curve runs from 0 at t = 0 to 1 at t = 1. At t = 0.25, kIn gives 0.0625,
// kOut 0.4375 and kInOut 0.125.
float ApplyEase(Ease ease, float t) {
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kIn:
      return t * t;
    case Ease::kOut:
      return 1 - (1 - t) * (1 - t);
    case Ease::kInOut:
      // The two halves meet without a jump: at t = 0.5 both formulas give 0.5.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::kBackOut: {
      // Overshoots a little and settles: the "pop" of a box that opens.
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1;
      // At t = 0.5, u is -0.5 and the result about 1.088, already past the target; at t = 1, u is
      // 0 and the result exactly 1.
      return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
    }
    case Ease::kStep:
      // Zero keeps the value of the earlier key frame; ApplyTrack skips the blend for this ease
      // anyway.
      return 0;
  }
  return t;
}

}  // namespace vx::ui
