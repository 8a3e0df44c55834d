/*
 * Turns impact speed into a shake strength that fades each frame and scales a random sideways and
 * vertical offset.
 */
#include "engine/vehicle/CameraShake.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace th {

void CameraShake::start() {
  if (target) target->addImpactListener(*this, [this](const Collision& c) { addImpact(c); });
}

void CameraShake::addImpact(const Collision& collision) {
  // The stronger shake wins instead of adding up: with the defaults, 10 m/s gives 0.2 and 30 m/s
  // is capped at 0.4.
  strength_ = std::min(maximumShake, std::max(strength_, collision.relativeVelocity.magnitude() * shakePerSpeed));
}

void CameraShake::lateUpdate() {
  // The fade is proportional to the strength, so the small constant is what lets it reach exactly
  // zero.
  strength_ = mathf::moveTowards(strength_, 0, decay * strength_ * time().deltaTime + 1e-4f);
  offset_ = strength_ > 0 ? Vector3{random().range(-1.0f, 1.0f), random().range(-1.0f, 1.0f), 0} * strength_
                          : Vector3::zero();
}

}  // namespace th
