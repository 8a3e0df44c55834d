/*
 * Runs the game in a window, one frame per call. The constructor hands the renderer to the world
 * and picks what loads first. Each frame reads events, steps the world by the real time passed,
 * saves any screenshot due and swaps, and only then decides whether the run goes on, so a frame
 * that was stepped is also shown. A false from frame() ends the run.
 */
#include "app/WindowLoop.h"

#include <cstdio>

#include "app/ReplayRun.h"
#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostBridge.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/window/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/InputRecording.h"

namespace app {

WindowLoop::WindowLoop(th::World& world, th::Window& window, const Options& options, th::InputRecorder* replay)
    : world_(world), window_(window), options_(options), replay_(replay), gl_(window, world.log()),
      desktop_(dynamic_cast<th::DesktopHost*>(world.system<th::HostBridge>().host())) {
  world.system<th::RenderSystem>().setDevice(&gl_);
  gl_.addOverlay([this](th::World& w, th::OverlayPainter& p) { overlay_.draw(w, p); }, th::OverlayLayer::Debug);
  // desktop_ is null when the host is of another kind; there is then no host overlay, no input
  // capture and no quit request from it.
  if (desktop_) {
    hostOverlay_.emplace(*desktop_, world.system<th::Input>());
    gl_.addOverlay([this](th::World&, th::OverlayPainter& p) { hostOverlay_->draw(p); }, th::OverlayLayer::Host);
  }
  // The autopilot loads the start scene itself, and startReplay asks for the recorded level, so
  // scene 0 is loaded only for ordinary play.
  if (options.autopilot)
    autopilot_.emplace(world, options.screenshotDir);
  else if (!replay)
    world.system<th::SceneManager>().loadScene(0);
}

// gl_ is destroyed right after this body, so the render system has to let go of its pointer first.
// The world must outlive the loop.
WindowLoop::~WindowLoop() { world_.system<th::RenderSystem>().setDevice(nullptr); }

bool WindowLoop::frame() {
  auto& input = world_.system<th::Input>();
  if (world_.system<th::Platform>().quitRequested()) return false;
  // A replay plays the recorded inputs only; the window's are not read.
  if (!window_.pollEvents(replay_ ? nullptr : &input)) return false;
  if (window_.takeOverlayToggle()) overlay_.toggle();
  world_.system<th::Platform>().setScreenSize(window_.width(), window_.height());
  // Set ahead of world_.step, so the step already runs with the capture that fits this frame's
  // panels.
  input.setCapturedByOverlay(desktop_ && (desktop_->policyShowing() || desktop_->videoShowing()));
  const float dt = window_.frameSeconds();
  overlay_.record(dt);
  world_.step(dt);
  ++frame_;
  // frame_ was just raised, so --frames 120 saves after the 120th step. It is done before the
  // swap, after which OpenGL leaves the back buffer undefined.
  if (options_.screenshot && frame_ == options_.frames) {
    if (gl_.saveScreenshot(*options_.screenshot)) std::printf("screenshot: %s\n", options_.screenshot->c_str());
  }
  const bool autopilotGoesOn = !autopilot_ || autopilot_->afterFrame(gl_);
  window_.swap();
  if (!autopilotGoesOn) return false;
  // The deadline is set once; moving it on each frame would keep the replay from reaching it. Done
  // at 40 s, it ends by 45 s.
  if (replay_ && replay_->done() && !replayEnds_) replayEnds_ = world_.time().time + kReplaySettle;
  if (replayEnds_ && (world_.time().time >= *replayEnds_ || stageOutcome(world_) != "no result yet")) {
    std::printf("replay: %zu steps, %s after %.2f s of game time; %s\n", replay_->stepsDone(),
                stageOutcome(world_).c_str(), world_.time().time, truckPose(world_).c_str());
    return false;
  }
  if (options_.frames > 0 && frame_ >= options_.frames) return false;
  return !(desktop_ && desktop_->quitRequested());
}

}  // namespace app
