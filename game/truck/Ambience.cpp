/*
 * Small components that let the truck's state drive smoke, wind sound and the winch crank, and set
 * the body's centre of mass. References are looked up once in start(); an update whose reference
 * is still empty does nothing.
 */
#include "game/truck/Ambience.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Slider.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

// In gear 0, 2000 rpm gives 2000 / 4000 * 40 + 5 = 25; any other gear gives 5.
float Exhaust::rateFor(int gear, float engineRPM) {
  return gear != 0 ? kBaseRate : engineRPM / kRevScale * kRevRate + kBaseRate;
}

void Exhaust::start() {
  if (!myc) myc = th::Ref<TRK_CarControllerV3>(transform().root().gameObject().getComponent<TRK_CarControllerV3>());
  if (!myParticleSystem) myParticleSystem = th::Ref<th::ParticleEmitter>(gameObject().getComponent<th::ParticleEmitter>());
}

void Exhaust::update() {
  if (myc && myParticleSystem) myParticleSystem->setRate(rateFor(myc->currentGear, myc->engineRPM));
}

// Linear between the two heights: 37.5 gives 0.5.
float WindSounder::volumeAt(float height) {
  return th::mathf::clamp01((height - kCalmBelow) / (kFullAbove - kCalmBelow));
}

void WindSounder::start() {
  if (th::GameObject* truck = world().findWithTag(TRK_CarControllerV3::kPlayerTag)) pl = th::Ref<th::GameObject>(truck);
  if (!mas) mas = th::Ref<th::AudioSource>(gameObject().getComponent<th::AudioSource>());
}

void WindSounder::update() {
  if (mas && pl) mas->setVolume(volumeAt(pl->transform().position().y));
}

void VisualCracnk::start() {
  if (powerSlider) return;
  th::GameObject* canvas = world().find(TRK_CarControllerV3::kStageRoot);
  if (!canvas) return;
  // The loop runs to the end, so the last slider of that name wins.
  for (th::Slider* s : canvas->getComponentsInChildren<th::Slider>(true))
    if (s->gameObject().name() == kPowerSliderName) powerSlider = th::Ref<th::Slider>(s);
}

void VisualCracnk::update() {
  // Power 0.5 puts z at -2.5; x and y are overwritten with 0.
  if (powerSlider) transform().setLocalPosition({0, 0, kTravelPerPower * powerSlider->value()});
}

void CenterofMess::start() {
  // Com's position is read relative to its own parent.
  auto* body = gameObject().getComponent<th::Rigidbody>();
  if (body && Com) body->setCenterOfMass(Com->transform().localPosition());
}

}  // namespace game
