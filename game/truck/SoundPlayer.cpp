/*
 * Plays impact sounds on request and cools the truck inside a trigger zone. Sound requests arrive
 * as a direct PlaySound() call or as a message of that name, and both pick from the same clip
 * lists. The cooling zone's trigger callbacks record the truck and whether it is inside, and
 * update() lowers its heat from those two fields.
 */
#include "game/truck/SoundPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/common/PrefKeys.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

// The source is added on first use if the object has none, so callers can rely on the reference.
th::AudioSource& SoundPlayer::source() {
  if (auto* s = gameObject().getComponent<th::AudioSource>()) return *s;
  return gameObject().addComponent<th::AudioSource>();
}

void SoundPlayer::PlaySound(int x) {
  const auto& clips = x == kWood ? Woods : Stones;
  if (clips.empty()) return;
  const std::string& clip = clips[static_cast<size_t>(random().range(0, static_cast<int>(clips.size())))];
  auto* audio = world().findSystem<th::AudioSystem>();
  if (audio) source().playOneShot(audio->loadClip(clip));
}

bool SoundPlayer::onMessage(std::string_view name, const th::MessageArg& arg) {
  if (name != "PlaySound") return false;
  PlaySound(arg.toInt());
  return true;
}

void SoundPlayer::start() {
  auto* prefs = world().findSystem<th::Prefs>();
  // A missing preference store counts as sound off, the same as any stored value other than 1.
  if (!prefs || prefs->getInt(keys::kSoundVolume) != 1)
    for (th::AudioSource* s : world().findObjectsOfType<th::AudioSource>()) {
      log().info("AudioSource found: " + s->gameObject().name());
      s->setMute(true);
    }
  if (th::GameObject* truck = world().findWithTag(TRK_CarControllerV3::kPlayerTag)) {
    transform().setParent(&truck->transform());
    transform().setPosition(th::Vector3::zero());
  }
}

void EngineCooler::onTriggerEnter(th::Collider& other) {
  if (!other.gameObject().compareTag(TRK_CarControllerV3::kPlayerTag)) return;
  // The tagged collider may sit on a child of the truck, so the controller is searched for up the
  // hierarchy.
  mc = th::Ref<TRK_CarControllerV3>(other.gameObject().getComponentInParent<TRK_CarControllerV3>());
  once = true;
}

void EngineCooler::onTriggerExit(th::Collider& other) {
  // Only the flag is cleared; mc keeps pointing at the truck, and update() does nothing until the
  // next entry.
  if (other.gameObject().compareTag(TRK_CarControllerV3::kPlayerTag)) once = false;
}

void EngineCooler::update() {
  // Heat already at or below the floor is left alone, since the clamp below would otherwise raise
  // a cold engine to 40. From 40.1 a step of 0.02 s would reach 39.7 and is held at 40.
  if (!once || !mc || mc->EngineHeat <= kFloor) return;
  mc->EngineHeat = std::max(mc->EngineHeat - kCoolingPerSecond * time().deltaTime, kFloor);
}

}  // namespace game
