/*
 * Chooses once, at start, whether the canvas scaler follows the screen's width or height, using
 * default screen dimensions when there is no platform system.
 */
#include "game/terrain/Scaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace game {

void Scaler::start() {
  if (!mysc) mysc = gameObject().getComponent<th::CanvasScaler>();
  if (!mysc) {
    log().error("Scaler: '" + name() + "' has no canvas scaler to adjust");
    return;
  }
  int width = th::kDefaultScreenWidth, height = th::kDefaultScreenHeight;
  if (auto* platform = world().findSystem<th::Platform>()) {
    width = platform->screenWidth();
    height = platform->screenHeight();
  }
  // Integer division drops the fraction: 1920 x 1080 gives 1 and matches the width, 2400 x 1080
  // gives 2 and matches the height. A height of 0 gives ratio 0, so the width is matched.
  const int ratio = height > 0 ? width / height : 0;
  mysc->matchWidthOrHeight = ratio < kWideRatio ? kMatchWidth : kMatchHeight;
}

}  // namespace game
