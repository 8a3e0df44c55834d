/*
 * Corrects the camera's position after the follower has set it, so it has to run later in the
 * frame. rescan refreshes the list of trees about once a second; each frame lateUpdate narrows it
 * to the nearby ones, and clear tests candidate spots against those and the terrain.
 */
#include "game/camera/CamClearance.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Terrain.h"
#include "game/camera/Foliage.h"
#include "game/camera/SmoothFollow.h"

namespace game {

void CamClearance::start() {
  if (!follow) follow = th::Ref<SmoothFollow>(gameObject().getComponent<SmoothFollow>());
  rescan();
}

void CamClearance::rescan() {
  rescan_ = kRescanSeconds;
  trees_.clear();
  for (Foliage* tree : world().findObjectsOfType<Foliage>()) trees_.emplace_back(*tree);
  if (!terrain_)
    if (th::Terrain* ground = world().findObjectOfType<th::Terrain>()) terrain_ = th::Ref<th::Terrain>(*ground);
}

bool CamClearance::clear(th::Vector3 at) const {
  if (terrain_ && at.y < terrain_->sampleHeight(at) + kGroundClearance) return false;
  for (const Foliage* tree : near_)
    if (tree->contains(at, kFoliageMargin)) return false;
  return true;
}

void CamClearance::lateUpdate() {
  rescan_ -= time().unscaledDeltaTime;
  if (rescan_ <= 0) rescan();
  if (!follow || !follow->isActiveAndEnabled() || !follow->target) return;
  th::Transform& self = transform();
  const th::Vector3 wanted = self.position();
  const th::Vector3 pivot = follow->target->transform().position();
  // Must be refilled before the first call to clear, which reads it. The plain pointers serve this
  // frame's tests.
  near_.clear();
  for (const auto& tree : trees_)
    if (tree && tree->isActiveAndEnabled() &&
        (tree->transform().position() - wanted).sqrMagnitude() < kNearTrees * kNearTrees)
      near_.push_back(tree.get());
  if (clear(wanted)) return;
  const float length = (pivot - wanted).magnitude();
  th::Vector3 spot = pivot;
  // With a length of 1 m this tries 0.25, 0.5 and 0.75; the pivot itself is the fallback.
  for (float along = kStep; along < length; along += kStep) {
    const th::Vector3 p = th::Vector3::lerp(wanted, pivot, along / length);
    if (clear(p)) {
      spot = p;
      break;
    }
  }
  // If no height up to the limit is clear, the spot stays at the pivot.
  if (!clear(spot))
    for (float rise = kStep; rise <= kMaxRise; rise += kStep)
      if (clear(spot + th::Vector3::up() * rise)) {
        spot += th::Vector3::up() * rise;
        break;
      }
  self.setPosition(spot);
  self.lookAt(pivot);
}

}  // namespace game
