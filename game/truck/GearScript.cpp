/*
 * Links the gear slider to the truck and shows the resulting state as text. A lever change runs
 * ChangeGear(), which plays a clunk, passes the position to the controller and signals the driver
 * figure. GearInfo does not read the lever: it takes its letter from the controller every frame.
 */
#include "game/truck/GearScript.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/publisher/AdShow.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

namespace {

th::Ref<TRK_CarControllerV3> findTruck(th::World& world) {
  th::GameObject* player = world.findWithTag(TRK_CarControllerV3::kPlayerTag);
  return th::Ref<TRK_CarControllerV3>(player ? player->getComponent<TRK_CarControllerV3>() : nullptr);
}

}  // namespace

void playRandomOneShot(th::Component& owner, const std::vector<std::string>& clips) {
  auto* audio = owner.world().findSystem<th::AudioSystem>();
  // Leaves before a source is added when there is nothing to play.
  if (clips.empty() || !audio) return;
  auto* source = owner.gameObject().getComponent<th::AudioSource>();
  if (!source) source = &owner.gameObject().addComponent<th::AudioSource>();
  const std::string& clip = clips[static_cast<size_t>(owner.world().random().range(0, static_cast<int>(clips.size())))];
  source->playOneShot(audio->loadClip(clip));
}

void driverChangeGear(th::World& world) {
  if (th::GameObject* figure = world.findWithTag(TRK_CarControllerV3::kDriverTag)) figure->sendMessage("ChangeGear");
}

void GearScript::start() {
  if (!myCar) myCar = findTruck(world());
  if (th::GameObject* figure = world().findWithTag(TRK_CarControllerV3::kDriverTag)) Driver = th::Ref<th::GameObject>(figure);
  if (!GearSlider) GearSlider = th::Ref<th::Slider>(gameObject().getComponent<th::Slider>());
  // Applies the slider's initial position, so the lookups above must come first; the clunk sounds
  // here too.
  ChangeGear();
}

void GearScript::ChangeGear() {
  playRandomOneShot(*this, GearSounds);
  // Rounded down, so 2.9 still counts as position 2.
  if (myCar && GearSlider) myCar->GearKnob(static_cast<int>(std::floor(GearSlider->value())));
  driverChangeGear(world());
}

void GearScript::onPointerDown(const th::PointerEventData&) { AdShow::AdInGamePause(world()); }

// The first match wins, so the order matters: park hides reverse, and H hides both N and the gear
// number. Gears count from 0, so currentGear 0 reads "D1".
std::string GearInfo::letter(const TRK_CarControllerV3& c) {
  if (c.ParkPos) return "P";
  if (c.reversele) return "R";
  if (c.fourByFour()) return "H";
  if (c.NullPos) return "N";
  return "D" + std::to_string(c.currentGear + 1);
}

void GearInfo::start() {
  if (!txt) txt = th::Ref<th::Text>(gameObject().getComponent<th::Text>());
  if (!myc) myc = findTruck(world());
}

void GearInfo::update() {
  if (txt && myc) txt->text = letter(*myc);
}

}  // namespace game
