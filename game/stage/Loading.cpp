/*
 * Two loading screens share one timed bar, loaderProgress(), and differ in what they open when it
 * fills. Each awake() prepares the bar, reports the load to AdShow and starts the sequence, whose
 * callback is that class's GoMain(). Loading takes its destination from the stored level, while
 * LoadNextLevel opens the menu.
 */
#include "game/stage/Loading.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"

namespace game {

namespace {
constexpr float kFull = 1.0f;
}

th::Sequence loaderProgress(th::Ref<th::Slider> slider, float speed, std::function<void()> done) {
  // The bar is the progress: without one the loader still counts its second.
  float value = slider ? slider->value() : 0.0f;
  while (value < kFull) {
    co_await th::waitRealSeconds(kLoaderStepSeconds);
    // Capping makes the last value exactly 1, which the equality test after the loop relies on.
    // From 0 with speed 0.1 the bar takes about ten steps, one second.
    value = std::min(kFull, value + speed);
    if (slider) slider->setValue(value);
  }
  if (value == kFull) done();
}

void Loading::awake() {
  if (slider) slider->setValue(0);
  if (LoadBar) LoadBar->setFillAmount(kFull);
  AdShow::AdLoad(world());
  startSequence(loaderProgress(slider, speed, [this] { GoMain(); }));
}

void Loading::GoMain() {
  const int loadLevel = world().system<th::Prefs>().getInt(keys::kLoadLevel);
  log().info(std::to_string(loadLevel));
  auto& scenes = world().system<th::SceneManager>();
  // A damaged store must not leave the player on this screen: a position with no scene opens the menu.
  const long long position = static_cast<long long>(loadLevel) + 1;
  if (position >= 0 && position < scenes.sceneCount()) {
    scenes.loadSceneAsync(static_cast<int>(position));
  } else {
    log().error("Loading: stored \"LoadLevel\" " + std::to_string(loadLevel) + " names no scene (build position " +
                std::to_string(position) + "); opening the menu");
    scenes.loadSceneAsync(scenes::kMenu);
  }
  AdShow::AdLoadEnd(world());
}

void LoadNextLevel::awake() {
  th::Prefs& prefs = world().system<th::Prefs>();
  // Volumes are written only until the marker is 1, so later launches keep the player's choice.
  if (prefs.getInt(keys::kStartTimes) != 1) {
    prefs.setInt(keys::kStartTimes, 1);
    prefs.setInt(keys::kSoundVolume, 1);
    prefs.setInt(keys::kMusicVolume, 1);
  }
  if (slider) slider->setValue(0);
  AdShow::AdLoad(world());
  startSequence(loaderProgress(slider, speed, [this] { GoMain(); }));
}

void LoadNextLevel::GoMain() {
  world().system<th::SceneManager>().loadScene(scenes::kMenuName);
  AdShow::AdLoadEnd(world());
}

}  // namespace game
