#include "game/truck/Needles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

void Needles::start() {
  // A gauge in the cab reads its own truck; one on the screen keeps the truck it was given.
  if (auto* own = transform().root().gameObject().getComponent<TRK_CarControllerV3>()) myc = th::Ref<TRK_CarControllerV3>(own);
}

void Needles::update() {
  if (!myc) return;
  const TRK_CarControllerV3& c = *myc;
  auto turn = [&](float share) { transform().setLocalEulerAngles({0, 0, share * MaxAngle}); };
  if (RPM) turn(c.def.maxEngineRPM > 0 ? c.engineRPM / c.def.maxEngineRPM : 0);
  if (KMH) turn(c.def.maxspeed > 0 ? c.speed / c.def.maxspeed : 0);
  if (Input) turn(c._gasInput());
  if (Heat) turn(c.EngineHeat / TRK_CarControllerV3::kFailureHeat);
}

void UIFan::update() { transform().rotate(th::Vector3{0, 0, 1}, kDegreesPerSecond * time().deltaTime); }

}  // namespace game
