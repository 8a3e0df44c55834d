/*
 * Raises the snow amount on the object's material a little each frame while startCover is set.
 * update turns the progress t into a cover value and hands it to SetSnow, then clears startCover
 * once t has passed 1. SetColor and SetSnow also work on their own, whether or not the cover is
 * growing.
 */
#include "game/terrain/CoverAPI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {
th::Material* materialOf(th::GameObject& object) {
  auto* renderer = object.getComponent<th::Renderer>();
  return renderer ? &renderer->material() : nullptr;
}
}  // namespace

void CoverAPI::start() { startCover = autoStart; }

void CoverAPI::update() {
  if (!startCover) return;
  currentCover = th::mathf::lerp(0, kFullCover, t);
  if (t <= 1) {
    // With coverTime 5 and a 0.5 s frame, t grows by 0.1 and the cover by 2. A coverTime of 0 or
    // less adds a whole 1, which avoids the division and takes the cover from 0 to 20 in two
    // frames.
    t += coverTime > 0 ? time().deltaTime / coverTime : 1.0f;
    SetSnow(currentCover);
  } else {
    startCover = false;
  }
}

void CoverAPI::SetColor(float r, float g, float b, float a) {
  if (th::Material* material = materialOf(gameObject())) material->setColor(th::props::kSnowColor, th::Color{r, g, b, a});
}

void CoverAPI::SetSnow(float value) {
  if (th::Material* material = materialOf(gameObject()))
    material->setFloat(th::props::kSnowAmount, value);
  else
    log().error("CoverAPI: '" + name() + "' has no renderer to cover with snow");
}

}  // namespace game
