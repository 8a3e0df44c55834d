/*
 * Passes pedal presses and steering reads on to the in-game ad request, through listeners added
 * once in start().
 */
#include "game/truck/CabControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/publisher/AdShow.h"

namespace game {

void CabControls::start() {
  if (!controls) controls = th::Ref<th::DrivingControls>(gameObject().getComponent<th::DrivingControls>());
  if (!controls) {
    log().error("CabControls on \"" + name() + "\": no DrivingControls to watch");
    return;
  }
  th::World* w = &world();
  // The listeners hold a reference, not a bare this, and test it on each call, so a removed or
  // disabled component asks for nothing.
  const th::Ref<CabControls> self(*this);
  auto askForAd = [w, self] {
    if (self && self->isActiveAndEnabled()) AdShow::AdInGame(*w);
  };
  controls->onPedalPressed.addListener(askForAd);
  controls->onSteeringWheelRead.addListener(askForAd);
}

}  // namespace game
