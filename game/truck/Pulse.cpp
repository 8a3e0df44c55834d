/*
 * Pulses an object's scale by adding a ping-pong offset to the size read in start(), so both
 * components swing upward from that size and never below it while the size is positive.
 */
#include "game/truck/Pulse.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace game {

namespace {

// Each axis climbs one unit per unit of t and turns back at its own share, so a larger axis takes
// longer: size 1, share 0.3, t 0.4 gives 1 + 0.2 = 1.2.
th::Vector3 swing(float x, float y, float z, float t, float share) {
  return {x + th::mathf::pingPong(t, x * share), y + th::mathf::pingPong(t, y * share),
          z + th::mathf::pingPong(t, z * share)};
}

}  // namespace

void buttondikkat::start() {
  th::Vector3 s = transform().localScale();
  x = s.x;
  y = s.y;
  z = s.z;
}

void buttondikkat::update() {
  transform().setLocalScale(swing(x, y, z, static_cast<float>(time().time), kSwing));
}

void dikkatGecici::start() {
  timer = kFirstPulse;
  th::Vector3 s = transform().localScale();
  x = s.x;
  y = s.y;
  z = s.z;
  sp = s.x;
}

void dikkatGecici::update() {
  timer -= time().deltaTime;
  if (timer > 0) {
    transform().setLocalScale(swing(x, y, z, static_cast<float>(time().time) * kRate, kSwing));
    return;
  }
  // The exact starting scale is written back because the last swing can stop anywhere in its
  // range.
  if (timer < 0 && !yap) {
    transform().setLocalScale({x, y, z});
    yap = true;
    world().destroy(*this);
  }
}

}  // namespace game
