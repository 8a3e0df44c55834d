/*
 * Picks the main camera, leaving the answer to the render system wherever one exists; the scan
 * over cameras runs only in a world without one.
 */
#include "game/camera/MainCamera.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace game {

th::Camera* findMainCamera(th::World& world) {
  if (auto* render = world.findSystem<th::RenderSystem>()) return render->mainCamera(world);
  th::Camera* first = nullptr;
  for (th::Camera* camera : world.findObjectsOfType<th::Camera>()) {
    if (!camera->isActiveAndEnabled()) continue;
    if (camera->gameObject().compareTag("MainCamera")) return camera;
    // Kept as a fallback, because an enabled camera with the tag may still turn up later in the
    // scan.
    if (!first) first = camera;
  }
  return first;
}

}  // namespace game
