// "vxtool shot FILE.csb --out FILE.png [--anim NAME --frame N]": the layout drawn offscreen at
// one moment of its timeline (by default the end of the animation) into a PNG.
#include <cstdio>

#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/View.h"
#include "Engine/testing/HeadlessDriver.h"
#include "Engine/ui/Timeline.h"
#include "ViewStage.h"

namespace vxtool {

int ShotCommand(const Args& args) {
  ViewOptions options;
  if (!ParseViewOptions(args, true, options)) return 2;
  vx::HeadlessDriver driver;
  vx::OffscreenRenderer renderer;
  vx::Director& director = vx::Director::Get();
  director.SetView(vx::View::CreateWithTitle("vxtool shot"));
  director.SetRenderer(&renderer);
  int code = 1;
  ViewStage stage;
  if (stage.Open(options)) {
    const int length = stage.Start(options);
    if (length >= 0) {
      const int steps = options.frame >= 0 ? options.frame : length;
      if (options.anim.empty() && options.frame >= 0) {
        stage.Timeline()->GotoFrameAndPause(options.frame);
      } else {
        driver.Step(steps);
      }
      driver.Step();  // draw the frame reached
      code = renderer.SavePng(options.out) ? 0 : 1;
      std::printf("%s: %s\n", options.out.c_str(), code == 0 ? "written" : "not written");
    }
  }
  director.SetRenderer(nullptr);
  director.Reset();
  return code;
}

}  // namespace vxtool
