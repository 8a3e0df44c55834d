/*
 * Runs two independent screen effects each frame: rain drops while Water is set, and a mud splash
 * while Mud is set. Rain creates a drop whenever Timer has run out and then draws a new random
 * wait. The splash darkens while Muddy holds, then drains away and clears Mud.
 */
#include "game/terrain/WaterEffectEngine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace game {

WaterEffectEngine* WaterEffectEngine::onCanvas(th::World& world) {
  th::GameObject* canvas = world.find(kCanvasName);
  return canvas ? canvas->getComponent<WaterEffectEngine>() : nullptr;
}

void WaterEffectEngine::update() {
  const float dt = time().deltaTime;
  if (Water) {
    if (Timer <= 0) {
      createDrop();
      if (Density > 0) {
        // A higher Density shortens the waits: at 2 they are at most half of kDropSpacing.
        Timer = random().range(0.0f, kDropSpacing) / Density;
      } else {
        if (!warnedDensity_) log().error("WaterEffectEngine: Density must be above 0; rain drops are off");
        warnedDensity_ = true;
        Water = false;
      }
    } else {
      Timer -= dt;
    }
  }
  if (!Mud) return;
  MudTimer -= dt;
  // The end of MudTimer only starts the draining; Mud stays set until the splash is empty.
  if (MudTimer <= 0) Muddy = false;
  th::Image* splash = MudSplash.get();
  if (Muddy) {
    mudAlpha = std::min(mudAlpha + dt / kMudDarkenSeconds, 1.0f);
    if (splash) {
      splash->setFillAmount(1);
      splash->color.a = mudAlpha;
    }
  } else if (splash && splash->fillAmount() > 0) {
    // The fill falls by 1 per second, so a full splash is gone after about a second.
    splash->setFillAmount(splash->fillAmount() - dt);
  } else {
    Mud = false;
    // Reset so that the next splash darkens from clear again.
    mudAlpha = 0;
  }
}

void WaterEffectEngine::createDrop() {
  if (RainObj.empty()) return;
  auto* templates = world().findSystem<th::Templates>();
  if (!templates) return;
  int width = th::kDefaultScreenWidth, height = th::kDefaultScreenHeight;
  if (auto* platform = world().findSystem<th::Platform>()) {
    width = platform->screenWidth();
    height = platform->screenHeight();
  }
  // Offsets are centred on the parent's origin: a width of 1920 gives x from -960 up to 960.
  const int x = random().range(-width / 2, width / 2);
  const int y = random().range(-height / 2, height / 2);
  th::Transform* parent = RainCanvas ? &RainCanvas->transform() : nullptr;
  if (th::GameObject* drop = templates->instantiate(RainObj, parent))
    drop->transform().setLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
}

}  // namespace game
