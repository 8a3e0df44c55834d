// Takes the same pictures on every run, for comparing what the renderer draws before and after a
// change: the menu, and stages driven by the autopilot at a fixed 60 fps, each at a few moments of
// game time, then from the driver's seat (the "x" key's view), in a 1280 x 720 window (run under Xvfb).
//
// usage: th_stage_shots OUT_DIR [STAGE ...]   (stages by number; default 0, 8 (rain) and 17 (snow))
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/StageScenes.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "tests/support/GameWindow.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kMenuFrames = 90;
/// Game seconds after a stage's load at which it is pictured.
constexpr double kMoments[] = {1.5, 12, 40};
/// Frames the driver's view settles for after its key.
constexpr int kCabFrames = 30;

/// The game in a window, no scene open yet, and the folder its pictures go to.
struct Shots : th::testing::GameWindow {
  std::filesystem::path dir;

  explicit Shots(std::filesystem::path out) : GameWindow(kWidth, kHeight), dir(std::move(out)) {}
  void frame() {
    window->pollEvents(nullptr);
    tw.frames(1);
    window->swap();
  }
  void shoot(const std::string& name) {
    const std::filesystem::path file = dir / (name + ".png");
    if (gl->saveScreenshot(file)) std::printf("%s\n", file.c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: th_stage_shots OUT_DIR [STAGE ...]\n");
    return 2;
  }
  std::vector<int> stages;
  for (int i = 2; i < argc; ++i) stages.push_back(std::atoi(argv[i]));
  if (stages.empty()) stages = {0, 8, 17};
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  Shots shots(argv[1]);
  if (!shots.gl) {
    std::fprintf(stderr, "th_stage_shots: no GL window (run under xvfb-run)\n");
    return 1;
  }
  shots.tw->system<th::SceneManager>().loadScene(game::scenes::kMenu);
  for (int i = 0; i < kMenuFrames; ++i) shots.frame();
  shots.shoot("menu");
  for (int stage : stages) {
    shots.tw->system<th::Prefs>().setInt(game::keys::kStage, stage);
    shots.tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
    shots.frame();
    content::startAutopilot(*shots.tw);
    const double start = shots.tw->time().time;
    for (double moment : kMoments) {
      while (shots.tw->time().time - start < moment) shots.frame();
      char name[64];
      std::snprintf(name, sizeof name, "stage%02d-%04.1fs", stage, moment);
      shots.shoot(name);
    }
    auto& input = shots.tw->system<th::Input>();
    input.injectKeyDown("x");
    shots.frame();
    input.injectKeyUp("x");
    for (int i = 0; i < kCabFrames; ++i) shots.frame();
    char name[64];
    std::snprintf(name, sizeof name, "stage%02d-cab", stage);
    shots.shoot(name);
  }
  return 0;
}
