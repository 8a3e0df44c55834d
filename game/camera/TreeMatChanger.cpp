/*
 * Two timed components work together here: one gives a fader to each mesh below it that has none,
 * and the fader lowers its material's opacity every frame until its own sequence makes it opaque
 * again. The tree waits in real seconds, each mesh in game seconds.
 */
#include "game/camera/TreeMatChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

namespace game {

void TreeMatChanger::start() {
  for (th::MeshRenderer* mesh : gameObject().getComponentsInChildren<th::MeshRenderer>())
    if (!mesh->gameObject().getComponent<MatChangeScr>()) mesh->gameObject().addComponent<MatChangeScr>();
  startSequence(expire());
}

th::Sequence TreeMatChanger::expire() {
  co_await th::waitRealSeconds(kLifeSeconds);
  gameObject().setLayer(0);
  world().destroy(*this);
}

void MatChangeScr::start() {
  auto* renderer = gameObject().getComponent<th::MeshRenderer>();
  if (renderer) {
    // Called before sharedMaterial() so that the pointer kept names this renderer's own instance
    // and the fade leaves other objects alone.
    renderer->material();
    StabilMaterial = TempMaterial = renderer->sharedMaterial();
  }
  TS = 1;
  startSequence(restore());
}

void MatChangeScr::update() {
  // The same fade at any frame rate.
  TS = th::mathf::lerp(TS, kFadedAlpha, th::mathf::frameShare(kFadeRate, time().deltaTime));
  setAlpha(TS);
}

void MatChangeScr::setAlpha(float alpha) {
  if (!TempMaterial) return;
  th::Color color = TempMaterial->color();
  color.a = alpha;
  TempMaterial->setColor(color);
}

th::Sequence MatChangeScr::restore() {
  co_await th::waitSeconds(kFadedSeconds);
  setAlpha(1);
  gameObject().setLayer(0);
  // Without this removal update() would start fading the mesh again.
  world().destroy(*this);
}

}  // namespace game
