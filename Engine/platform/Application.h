// Application: the four moments the platform tells the game about — launch finished, entered
// background, will enter foreground, and (through the destructor) shutdown — plus the drawing
// surface attributes the game asks for. One instance per process.
#pragma once

namespace vx {

struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
};

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* GetInstance();

  virtual void InitGLContextAttrs() {}
  virtual bool ApplicationDidFinishLaunching() = 0;
  virtual void ApplicationDidEnterBackground() = 0;
  virtual void ApplicationWillEnterForeground() = 0;

  static void SetGLContextAttrs(const GLContextAttrs& attrs) { attrs_ = attrs; }
  static const GLContextAttrs& GetGLContextAttrs() { return attrs_; }

 private:
  static inline GLContextAttrs attrs_{};
};

}  // namespace vx
