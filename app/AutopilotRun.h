#pragma once
#include <filesystem>
#include <optional>

namespace th {
class GlRenderer;
class World;
}  // namespace th

namespace app {

/// The window's autopilot mode: starts as the game does (the start scene's publisher objects
/// outlive it) and, once the menu shows, opens the first level scene and lets the autopilot drive
/// its first stage, writing a screenshot every few seconds of game time into a folder. It says
/// when the run is over: the stage passed or failed, or the time ran out. The publisher's reminder
/// and pause panels, which stop game time, are pressed on as a player would once they unlock.
class AutopilotRun {
public:
  /// Seconds of game time between screenshots, and the longest run.
  static constexpr double kShotInterval = 10;
  static constexpr double kLongestRun = 300;
  /// Seconds the passed or failed screen is shown before the run ends.
  static constexpr double kEndHold = 3;

  AutopilotRun(th::World& world, std::optional<std::filesystem::path> screenshotDir);
  /// Call after each frame is drawn; false once the run is over.
  bool afterFrame(th::GlRenderer& gl);

private:
  void shoot(th::GlRenderer& gl, const char* label);
  void openLevel();
  void pressOnThroughPausePanels();

  th::World& world_;
  std::optional<std::filesystem::path> dir_;
  double nextShot_ = 0;
  int shots_ = 0;
  std::optional<double> endedAt_;
  bool levelOpened_ = false;
};

}  // namespace app
