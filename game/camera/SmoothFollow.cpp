/*
 * Trails a target at a set distance and height, easing only the yaw and the height; the horizontal
 * distance is exact each frame.
 */
#include "game/camera/SmoothFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace game {

void SmoothFollow::start() {
  if (!target) target = world().find(kDefaultTarget);
}

void SmoothFollow::lateUpdate() {
  if (!target) return;
  const th::Transform& aim = target->transform();
  th::Transform& self = transform();
  const float dt = time().deltaTime;

  const float wantedYaw = aim.eulerAngles().y;
  // Height is measured from the target: a target at 2 with a height of 1.38 gives 3.38.
  const float wantedHeight = aim.position().y + height;
  const float yaw = th::mathf::lerpAngle(self.eulerAngles().y, wantedYaw, th::mathf::frameShare(rotationDamping, dt));
  const float currentHeight = th::mathf::lerp(self.position().y, wantedHeight, th::mathf::frameShare(heightDamping, dt));

  // Uses yaw alone, so the target's pitch and roll do not swing the camera up or sideways.
  th::Vector3 position = aim.position() - th::Quaternion::euler(0, yaw, 0) * th::Vector3::forward() * distance;
  position.y = currentHeight;
  self.setPosition(position);
  // Comes after the move, because the viewing direction depends on the new position.
  self.lookAt(aim.position());
}

}  // namespace game
