/*
 * Passes the slider's drive choice to the truck and shows it as a wheel formula. start() counts
 * the wheels and makes one pick itself, so truck and text agree with the slider from the
 * beginning. A stored flag tells that pick from later ones.
 */
#include "game/truck/WheelSelector.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"
#include "game/truck/GearScript.h"
#include "game/truck/Pulse.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

namespace {
constexpr float kRearmedPulse = 1;
}

// Looked up afresh on each call, and null when no tagged object or controller exists; callers must
// check.
TRK_CarControllerV3* WheelSelector::truck() const {
  th::GameObject* player = world().findWithTag(TRK_CarControllerV3::kPlayerTag);
  return player ? player->getComponent<TRK_CarControllerV3>() : nullptr;
}

void WheelSelector::start() {
  if (!mys) mys = th::Ref<th::Slider>(gameObject().getComponent<th::Slider>());
  auto& prefs = world().system<th::Prefs>();
  // The flag must be 0 during the automatic pick and 1 only after it, or that pick would ask for
  // an ad. The wheel count is also set first, because the pick writes it into the text.
  prefs.setInt(keys::kStartWheel, 0);
  TRK_CarControllerV3* c = truck();
  tc = (c ? static_cast<int>(c->ExtraRearWheelsCollider.size()) : 0) + kMainWheels;
  WheelPick();
  prefs.setInt(keys::kStartWheel, 1);
}

void WheelSelector::WheelPick() {
  if (world().system<th::Prefs>().getInt(keys::kStartWheel) == 1) AdShow::AdInGamePause(world());
  playRandomOneShot(*this, clicksounds);
  if (TRK_CarControllerV3* c = truck(); c && mys) c->ChangeWheel(static_cast<int>(std::floor(mys->value())));
  driverChangeGear(world());
  ChangeCekerText();
  if (Tutorial) {
    if (th::GameObject* hint = world().find(kTutorialHint)) hint->setActive(false);
    Tutorial = false;
  }
}

void WheelSelector::ChangeCekerText() {
  if (!ckct) return;
  // A repeated pick rearms the existing pulse instead of adding a second one.
  if (auto* pulse = ckct->gameObject().getComponent<dikkatGecici>())
    pulse->timer = kRearmedPulse;
  else
    ckct->gameObject().addComponent<dikkatGecici>();
  std::string wheels = std::to_string(tc);
  bool fourByFour = mys && mys->value() != 0;
  ckct->text = fourByFour ? wheels + "x" + wheels : "2x" + wheels;
  th::Color color = fourByFour ? th::Color::red() : th::Color::green();
  color.a = kTextAlpha;
  ckct->color = color;
}

}  // namespace game
