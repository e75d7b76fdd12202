// ViewStage: what "vxtool view" and "vxtool shot" share — reading their arguments, pointing
// the engine at the content the layout belongs to, preloading its sheets, and putting the
// layout on a scene with its timeline playing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "VxTool.h"

namespace vx {
class Scene;
namespace ui {
class ActionTimeline;
}
}  // namespace vx

namespace vxtool {

struct ViewOptions {
  std::string file;
  std::string anim;     // empty: the whole timeline from frame 0
  int frame = -1;       // shot: the frame to show (-1: the end of the animation)
  int frames = -1;      // view: stop after this many frames (-1: until the window closes)
  std::string out;      // the PNG to write
  std::string content;  // content folder (default: the one the file sits in, else the packaged one)
  std::vector<std::pair<std::string, std::string>> texts;  // --text NAME=TEXT
  bool loop = false;
};

// Reads the arguments after the command name; false (after a usage line) on wrong use.
bool ParseViewOptions(const Args& args, bool shot, ViewOptions& options);

class ViewStage {
 public:
  // Needs the director's view in place. False when the file cannot be found.
  bool Open(const ViewOptions& options);
  vx::ui::ActionTimeline* Timeline() const { return timeline_; }
  // Starts the asked animation; answers its length in frames.
  int Start(const ViewOptions& options);

 private:
  vx::Scene* scene_ = nullptr;
  vx::ui::ActionTimeline* timeline_ = nullptr;
};

}  // namespace vxtool
