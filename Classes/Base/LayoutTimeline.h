// LayoutTimeline: how panels and scenes load their layout files and play their timelines.
// Layouts are content and may be broken or missing an animation; every helper here then logs one
// line and answers so that the screen still works: an empty node, or a finish that comes one
// frame later instead of never. Widgets are found by name with WidgetFinder.
#pragma once

#include <functional>
#include <string>

#include "Engine/scene/Node.h"

namespace vx::ui {
class ActionTimeline;
}  // namespace vx::ui

namespace LayoutTimeline {

// The node tree of a layout file; an empty node when it cannot be read. Never null.
vx::Node* Load(const std::string& file);
// A new timeline of the file running on `node` (paused until played). Null without a node.
vx::ui::ActionTimeline* RunTimeline(const std::string& file, vx::Node* node);

// Whether the timeline can play `name` ("" is the whole timeline).
bool CanPlay(const vx::ui::ActionTimeline* timeline, const std::string& name);
// Plays `name` ("" = the whole timeline from frame 0); false when it cannot.
bool Play(vx::ui::ActionTimeline* timeline, const std::string& name, bool loop);
// Plays once with no last-frame callback.
void PlayOnce(vx::ui::ActionTimeline* timeline, const std::string& name);
// Plays once and calls `done` at its last frame (and only then). When the timeline cannot play
// the animation, `done` runs one frame later on `owner` instead.
void PlayOnce(vx::ui::ActionTimeline* timeline, const std::string& name, vx::Node* owner,
              std::function<void()> done);
// As PlayOnce with `done`, for timelines whose last-frame callback is already installed.
void PlayQueued(vx::ui::ActionTimeline* timeline, const std::string& name, vx::Node* owner,
                std::function<void()> done);
void SetFinishCallback(vx::ui::ActionTimeline* timeline, std::function<void()> callback);
// Stops the timeline where it stands.
void Pause(vx::ui::ActionTimeline* timeline);

}  // namespace LayoutTimeline
