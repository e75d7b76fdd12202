// ViewStage: arguments, content, preloading and the layout on stage.
#include "ViewStage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/View.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/Text.h"
#include "Engine/ui/TimelineCache.h"
#include "PreMgr/MyResourceMgr.h"

namespace vxtool {

namespace {
// Where a layout without a size is put, in design units: 320 is the middle of the 640 wide design
// set in Open.
constexpr float kFigureX = 320;
constexpr float kFigureY = 260;
constexpr float kFigureScale = 0.5f;

// Returns false in either case so that the parser can print the usage and fail in one statement.
bool Usage(bool shot) {
  if (shot) {
    std::fprintf(stderr,
                 "usage: vxtool shot FILE.csb --out FILE.png [--anim NAME] [--frame N] [--text NAME=TEXT]... "
                 "[--content DIR]\n");
  } else {
    std::fprintf(stderr,
                 "usage: vxtool view FILE.csb [--anim NAME] [--loop] [--frames N --out FILE.png] "
                 "[--text NAME=TEXT]... [--content DIR]\n");
  }
  return false;
}

// Takes 0 to 1000000 with nothing after the digits. Negative numbers are refused because the
// commands read a negative frame or frame count as "not given". A number too long for strtol comes
// back as its largest value and fails the upper limit.
bool ToInt(const std::string& text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || v < 0 || v > 1000000) return false;
  out = static_cast<int>(v);
  return true;
}

// The content folder a layout belongs to: the folder above its "UI" folder.
std::string ContentOf(const std::string& file) {
  // Made absolute first, so that a bare file name has parent folders to climb. The nearest "UI"
  // wins: /a/UI/b/UI/x.csb gives /a/UI/b.
  const std::filesystem::path path = std::filesystem::absolute(file);
  for (std::filesystem::path p = path.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
    if (p.filename() == "UI") return p.parent_path().string();
  return VX_DEFAULT_CONTENT_DIR;
}

}  // namespace

// An option that lacks its value, or belongs to the other command, matches no branch and ends in
// the usage text.
bool ParseViewOptions(const Args& args, bool shot, ViewOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--loop") {
      o.loop = true;
    } else if (a == "--anim" && hasValue) {
      o.anim = args[++i];
    } else if (a == "--frame" && hasValue && shot) {
      if (!ToInt(args[++i], o.frame)) return Usage(shot);
    } else if (a == "--frames" && hasValue && !shot) {
      if (!ToInt(args[++i], o.frames)) return Usage(shot);
    } else if (a == "--out" && hasValue) {
      o.out = args[++i];
    } else if (a == "--content" && hasValue) {
      o.content = args[++i];
    } else if (a == "--text" && hasValue) {
      const std::string& pair = args[++i];
      const size_t eq = pair.find('=');
      // The split is at the first equals sign, so "title=a=b" sets title to "a=b" and "title="
      // empties it. A missing name is refused.
      if (eq == std::string::npos || eq == 0) return Usage(shot);
      o.texts.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    } else if (!a.empty() && a[0] != '-' && o.file.empty()) {
      o.file = a;
    } else {
      return Usage(shot);
    }
  }
  // A picture from the viewer needs a frame count, because without one there is no known last
  // frame to keep.
  if (o.file.empty() || (shot && o.out.empty()) || (!shot && !o.out.empty() && o.frames < 0))
    return Usage(shot);
  return true;
}

// The director must have its view before this is called, and Start may follow only if this
// returned true, as it uses the timeline set here.
bool ViewStage::Open(const ViewOptions& options) {
  if (!std::filesystem::is_regular_file(options.file)) {
    std::fprintf(stderr, "vxtool: %s not found\n", options.file.c_str());
    return false;
  }
  const std::string content = options.content.empty() ? ContentOf(options.file) : options.content;
  vx::FileUtils::Get().SetSearchPaths({content});
  vx::Director& director = vx::Director::Get();
  director.GetView()->SetDesignResolutionSize(640, 1136, vx::ResolutionPolicy::kShowAll);

  // The sheets first, as the game preloads them before any screen is built.
  bool loaded = false;
  // Registered before the resources are checked so that early progress is not missed. The event
  // carries a percentage, and 100 ends the wait below.
  auto* listener = director.GetEventDispatcher().AddCustomEventListener(
      MyEvent::kLoadUpdate,
      [&](vx::EventCustom* e) { loaded = *static_cast<int32_t*>(e->GetUserData()) >= 100; });
  MyResourceMgr* resources = MySingleton<MyResourceMgr>::GetInstance();
  resources->InitData();
  resources->Check();
  scene_ = vx::Scene::Create();
  director.RunWithScene(scene_);
  // The load advances as the main loop runs. The limit of 10000 passes keeps a load that never
  // reports 100 from hanging the tool; the layout is then built anyway.
  for (int i = 0; i < 10000 && !loaded; ++i) director.MainLoop(1.0f / 60);
  // The listener holds a reference to the local flag, so it has to go before this method returns.
  director.GetEventDispatcher().RemoveEventListener(listener);

  const std::string file = std::filesystem::absolute(options.file).string();
  vx::Node* layout = vx::ui::LayoutReader::CreateNode(file);
  for (const auto& [name, text] : options.texts) {
    // The cast gives null both for a name not found and for a node that is not a text; either is
    // reported and the rest goes on.
    if (auto* label = dynamic_cast<vx::ui::Text*>(layout->FindChildRecursive(name))) {
      label->SetString(text);
    } else {
      std::fprintf(stderr, "vxtool: no text \"%s\" in %s\n", name.c_str(), options.file.c_str());
    }
  }
  // A layout without a size is a figure drawn around its own origin (its feet): it stands low in
  // the middle at the front lane's half size, so that its jumps to either pad stay in the picture.
  if (layout->GetContentSize().width <= 0 && layout->GetContentSize().height <= 0) {
    // Added to the layout's own position, so one placed at (10, 0) ends up at (330, 260).
    layout->SetPosition(layout->GetPosition() + vx::Vec2(kFigureX, kFigureY));
    layout->SetScale(kFigureScale);
  }
  scene_->AddChild(layout);
  timeline_ = vx::ui::TimelineCache::Get().CreateAction(file);
  layout->RunAction(timeline_);
  return true;
}

// Returns how many frames there are to play, or -1 if the named animation does not exist. The shot
// command steps that many frames when no frame was asked for.
int ViewStage::Start(const ViewOptions& options) {
  const vx::ui::TimelineData* data = timeline_->GetData();
  if (!options.anim.empty()) {
    const vx::ui::AnimationInfo* info = data ? data->FindAnimation(options.anim) : nullptr;
    if (!info) {
      std::fprintf(stderr, "vxtool: no animation \"%s\"\n", options.anim.c_str());
      return -1;
    }
    timeline_->Play(options.anim, options.loop);
    // A distance and not a frame number: an animation from 30 to 75 returns 45.
    return info->end - info->start;
  }
  // Play begins at frame 0 here, so the last frame's number is also the distance to it.
  timeline_->GotoFrameAndPlay(0, options.loop);
  return timeline_->GetLastFrame();
}

}  // namespace vxtool
