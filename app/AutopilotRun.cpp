/*
 * Plays the game unattended, one call per drawn frame. The constructor loads the start scene;
 * afterFrame then waits for the menu, opens the level once, and from there on presses panel
 * buttons, looks for an ending and takes screenshots. Screenshots and the end of the run are paced
 * by the world's game time, not by counting frames. The caller has to stop at the first false.
 */
#include "app/AutopilotRun.h"

#include <cstdio>
#include <string>

#include "content/StageScenes.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/services/QV_PausePanelManager.h"
#include "game/stage/GameEngine.h"

namespace app {

namespace {
bool showing(const th::Ref<th::GameObject>& object) { return object && object->activeInHierarchy(); }
}  // namespace

AutopilotRun::AutopilotRun(th::World& world, std::optional<std::filesystem::path> screenshotDir)
    : world_(world), dir_(std::move(screenshotDir)) {
  if (dir_) {
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing it, so without a folder the
    // run still goes on and the log says why.
    std::filesystem::create_directories(*dir_, ec);
    if (ec) world_.log().error("autopilot: cannot make the screenshot folder " + dir_->string() + ": " + ec.message());
  }
  world_.system<th::SceneManager>().loadScene(game::scenes::kStartScene);
}

void AutopilotRun::openLevel() {
  levelOpened_ = true;
  world_.system<th::Prefs>().setInt(game::keys::kStage, 0);
  world_.system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
  content::startAutopilot(world_);
}

void AutopilotRun::shoot(th::GlRenderer& gl, const char* label) {
  if (!dir_) return;
  char name[64];
  // The counter is padded to two digits so that the first hundred files sort in the order they
  // were taken, as in autopilot-07-drive.png. snprintf cuts a long label instead of writing past
  // the buffer.
  std::snprintf(name, sizeof name, "autopilot-%02d-%s.png", shots_++, label);
  const std::filesystem::path file = *dir_ / name;
  gl.saveScreenshot(file);  // the renderer logs the path, or why it could not write it
}

void AutopilotRun::pressOnThroughPausePanels() {
  auto* panels = game::QV_PausePanelManager::instance(world_);
  if (!panels) return;
  for (const th::Ref<th::GameObject>* panel : {&panels->TipPanel, &panels->PausePanel})
    if (showing(*panel))
      if (auto* button = (*panel)->getComponentInChildren<th::Button>()) button->press();
}

bool AutopilotRun::afterFrame(th::GlRenderer& gl) {
  if (!levelOpened_) {
    // The start scene hands over to the launch loader, which opens the menu: then the level.
    if (world_.system<th::SceneManager>().activeScene().buildIndex == game::scenes::kMenu) openLevel();
    return true;
  }
  pressOnThroughPausePanels();
  const double now = world_.time().time;
  auto* engine = world_.findObjectOfType<game::GameEngine>();
  if (!engine) return true;  // the level scene is still being opened
  // The ending is taken once: later frames keep the first time, from which the hold is counted.
  if (!endedAt_) {
    const bool passed = showing(engine->PassedObj), failed = showing(engine->FailedObj);
    if (passed || failed || now > kLongestRun) {
      endedAt_ = now;
      std::printf("autopilot: %s after %.0f s of game time\n",
                  passed ? "stage finished" : failed ? "stage failed" : "time ran out", now);
    }
  }
  // nextShot_ starts at 0, so the first frame with a level is shot at once; a shot at 12.4 s puts
  // the next at 22.4 s. The second condition forces a shot on the frame that ends the run: an
  // ending at 47 s is held until 50 s and then saved as "end", even when the interval is not up.
  if (now >= nextShot_ || (endedAt_ && now >= *endedAt_ + kEndHold)) {
    shoot(gl, endedAt_ ? "end" : "drive");
    nextShot_ = now + kShotInterval;
  }
  return !endedAt_ || now < *endedAt_ + kEndHold;
}

}  // namespace app
