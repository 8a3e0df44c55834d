/*
 * Moves and scales an object each frame from the stored home_, because its own transform no longer
 * tells where it belongs.
 */
#include "game/stage/DistantBeacon.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace game {

void DistantBeacon::start() { home_ = transform().position(); }

void DistantBeacon::lateUpdate() {
  auto* render = world().findSystem<th::RenderSystem>();
  th::Camera* camera = render ? render->mainCamera(world()) : nullptr;
  if (!camera) return;
  const th::Vector3 eye = camera->transform().position();
  const float distance = th::Vector3::distance(eye, home_);
  const float reach = camera->farClipPlane() * Reach;
  // With a far plane of 1000 and Reach 0.8, a home 1600 away gives 0.5: half size, at 800.
  const float shrink = distance > reach && distance > 0 ? reach / distance : 1.0f;
  transform().setPosition(eye + (home_ - eye) * shrink);
  transform().setLocalScale({shrink, shrink, shrink});
}

}  // namespace game
