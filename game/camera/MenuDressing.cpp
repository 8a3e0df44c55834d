#include "game/camera/MenuDressing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Joints.h"

namespace game {

void MenuShaker::start() { mh = gameObject().getComponent<th::HingeJoint>(); }

void MenuShaker::fixedUpdate() {
  if (!shake) salla();
}

void MenuShaker::salla() { startSequence(zarlari()); }

th::Sequence MenuShaker::zarlari() {
  shake = true;
  // A fixed-step wait begun between steps ends at the very next step's start, before the physics
  // sees the motor: a cycle asked for between steps begins with the next one.
  if (!world().time().inFixedStep) co_await th::waitFixedSeconds(0);
  if (mh) mh->useMotor = true;
  co_await phase();
  if (mh) mh->useMotor = false;
  co_await phase();
  shake = false;
}

th::Sequence MenuShaker::phase() {
  // Phases are shorter than a step: they run on a clock of their own, and the motor is in the
  // state it has at each step's start, so the flicker keeps its random rate at any frame rate.
  const double now = world().time().fixedTime;
  const double step = world().time().fixedDeltaTime;
  phaseEnd_ = std::max(phaseEnd_, now) + random().range(kMinPhase, kMaxPhase);
  const double steps = std::floor((phaseEnd_ - now) / step);
  if (steps >= 1) co_await th::waitFixedSeconds(steps * step);
}

void lookat::update() {
  if (lookto) transform().lookAt(lookto->transform().position());
}

}  // namespace game
