/*
 * Moves its object towards TargetPoint each frame and puts it back on StartPoint once it is within
 * kArrived, so the motion repeats.
 */
#include "game/stage/ImlecKaydirici.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void ImlecKaydirici::update() {
  if (!StartPoint || !TargetPoint) return;
  th::Vector3 target = TargetPoint->transform().position();
  th::Vector3 at = transform().position();
  // The step is scaled by frame time, which keeps the pace independent of the frame rate.
  if (th::Vector3::distance(at, target) > kArrived)
    transform().setPosition(th::Vector3::moveTowards(at, target, speed * time().deltaTime));
  else
    transform().setPosition(StartPoint->transform().position());
}

bool ImlecKaydirici::onMessage(std::string_view name, const th::MessageArg& arg) {
  if (name == "StartPoint") {
    StartPoint = th::Ref<th::GameObject>(arg.object());
    return true;
  }
  if (name == "TargetPoint") {
    TargetPoint = th::Ref<th::GameObject>(arg.object());
    return true;
  }
  // Tells the caller that the name was not handled here.
  return false;
}

}  // namespace game
