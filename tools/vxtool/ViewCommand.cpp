// "vxtool view FILE.csb [--anim NAME]": the layout in a window with its timeline playing — the
// content designer's viewer. With --frames N --out FILE.png it stops after N frames and keeps
// the last one as a picture (for checks without anyone watching).
#include <cstdio>

#include "Engine/platform/FrameClock.h"
#include "Engine/platform/sdl/SdlView.h"
#include "Engine/scene/Director.h"
#include "ViewStage.h"

namespace vxtool {

int ViewCommand(const Args& args) {
  ViewOptions options;
  if (!ParseViewOptions(args, false, options)) return 2;
  auto window = vx::SdlView::Open("vxtool view " + options.file, vx::Size());
  if (!window) {
    std::fprintf(stderr, "vxtool view: cannot open a window (no display?); vxtool shot draws offscreen\n");
    return 1;
  }
  vx::SdlView* view = window.get();
  vx::Director& director = vx::Director::Get();
  director.SetView(std::move(window));
  int code = 0;
  ViewStage stage;
  if (!stage.Open(options) || stage.Start(options) < 0) {
    code = 1;
  } else {
    vx::FrameClock clock(60);
    for (int frame = 0; !director.IsEndRequested() && (options.frames < 0 || frame < options.frames);
         ++frame) {
      view->PollEvents();
      if (options.frames >= 0 && frame + 1 == options.frames) view->GetRenderer().KeepNextFrame();
      director.MainLoop(1.0f / 60);
      clock.WaitNextFrame();
    }
    if (!options.out.empty()) {
      const bool written = view->GetRenderer().SavePng(options.out);
      std::printf("%s: %s\n", options.out.c_str(), written ? "written" : "not written");
      if (!written) code = 1;
    }
  }
  director.End();
  director.MainLoop(1.0f / 60);
  director.SetView(nullptr);
  vx::SdlView::Quit();
  return code;
}

}  // namespace vxtool
