#pragma once
#include <optional>

#include "app/AutopilotRun.h"
#include "app/DesktopHostOverlay.h"
#include "app/FrameTimeOverlay.h"
#include "app/Options.h"
#include "engine/render/gl/GlRenderer.h"

namespace th {
class DesktopHost;
class InputRecorder;
class Window;
class World;
}  // namespace th

namespace app {

/// The game in a window, one frame a call: the desktop calls frame() in a loop, the page once
/// per animation frame. Each frame steps the world by the window's real frame time.
class WindowLoop {
public:
  /// Loads the first scene unless the autopilot or a replay decides what plays.
  WindowLoop(th::World& world, th::Window& window, const Options& options, th::InputRecorder* replay);
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;
  ~WindowLoop();

  /// Polls the window, steps and draws one frame; false once the run is over (the window
  /// closed, the game quit, the frames asked for are drawn, the autopilot or the replay ended).
  bool frame();

private:
  th::World& world_;
  th::Window& window_;
  const Options& options_;
  th::InputRecorder* replay_;
  th::GlRenderer gl_;
  FrameTimeOverlay overlay_;
  th::DesktopHost* desktop_;
  std::optional<DesktopHostOverlay> hostOverlay_;
  std::optional<AutopilotRun> autopilot_;
  std::optional<double> replayEnds_;
  int frame_ = 0;
};

}  // namespace app
