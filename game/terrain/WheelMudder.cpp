#include "game/terrain/WheelMudder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/terrain/VertexEditWater.h"
#include "game/terrain/VertexEditer.h"

namespace game {

void WheelMudder::start() {
  performance = kPressInterval;
  if (body)
    mycol = gameObject().getComponent<th::BoxCollider>();
  else
    myc = gameObject().getComponent<th::WheelCollider>();
}

void WheelMudder::lateUpdate() {
  const float dt = time().deltaTime;
  // The wheel step and the body step share one timer; for a body the wheel step only counts
  // down, so a body presses about twice as often as its interval says.
  if (!body && vrt && myc && timer <= 0) {
    rpm = std::min(myc->rpm(), kSpeedCap);
    vrt->ApplyMud(transform(), rpm, performance, myc->radius);
    timer = performance;
  } else {
    timer -= dt;
  }
  if (!body) return;
  if (timer <= 0 && wtr && mycol) {
    wtr->ApplyMud(transform(), kBodySpeed, performance, *mycol);
    timer = performance;
  } else {
    timer -= dt;
  }
}

void WheelMudder::onTriggerEnter(th::Collider& other) {
  th::GameObject& surface = other.gameObject();
  if (body) {
    if (!surface.compareTag(kWaterTag)) return;
    auto* water = surface.getComponent<VertexEditWater>();
    if (water && wtr.get() != water) wtr = water;
    return;
  }
  if (!surface.compareTag(kMudTag)) return;
  if (auto* mud = surface.getComponent<VertexEditer>()) vrt = mud;
  addTruckDrag(kVolumeDrag);
}

void WheelMudder::onTriggerExit(th::Collider& other) {
  if (body || !other.gameObject().compareTag(kMudTag)) return;
  addTruckDrag(-kVolumeDrag);
}

void WheelMudder::addTruckDrag(float amount) {
  if (auto* truck = transform().root().gameObject().getComponent<th::Rigidbody>()) truck->drag += amount;
}

}  // namespace game
