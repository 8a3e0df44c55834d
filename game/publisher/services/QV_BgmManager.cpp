/*
 * Plays one looping track and keeps its on/off switch in the prefs. awake subscribes to the two
 * switch events, and start then loads the clip, applies the stored volume and raises the event
 * that matches the stored switch, so start-up takes the same path as a later toggle. BGM_Play and
 * BGM_Stop both write the switch before they touch the audio source.
 */
#include "game/publisher/services/QV_BgmManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

namespace game {

void QV_BgmManager::awake() {
  if (auto* source = gameObject().getComponent<th::AudioSource>()) _aud = *source;
  th::Ref<QV_BgmManager> self(*this);
  auto on = world().events().subscribe(kBgmOn, *this, [self](const th::MessageArg&) {
    if (self) self->BGM_Play();
  });
  auto off = world().events().subscribe(kBgmOff, *this, [self](const th::MessageArg&) {
    if (self) self->BGM_Stop();
  });
  // A duplicate has already subscribed by now, so both subscriptions are taken back before its
  // object is destroyed; otherwise it could still answer a switch event.
  if (!th::claimInstance(world(), *this)) {
    world().events().unsubscribe(on);
    world().events().unsubscribe(off);
    world().destroy(gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
}

QV_BgmManager* QV_BgmManager::instance(const th::World& world) { return th::instanceOf<QV_BgmManager>(world); }

void QV_BgmManager::start() {
  if (_aud) {
    if (!_backGroundMusic.empty())
      if (auto* audio = world().findSystem<th::AudioSystem>()) _aud->setClip(audio->loadClip(_backGroundMusic));
    _aud->setLoop(true);
    _aud->setIgnoreListenerPause(true);
  }
  auto* prefs = world().findSystem<th::Prefs>();
  // The stored volume holds in every scene, with or without the volume widget.
  int volume = prefs ? prefs->getInt(BGM_VOLUME_TYPE, kDefaultVolume) : kDefaultVolume;
  // Both ends are allowed: 0 is silent and 10 gives 1.0. A stored 12 is replaced by 6, which plays
  // at 0.6; the prefs keep the 12.
  if (volume < 0 || volume > static_cast<int>(kVolumeSteps)) {
    log().error("QV_BgmManager: stored \"BGM_VOLUME_TYPE\" " + std::to_string(volume) +
                " is outside 0 to 10; playing at " + std::to_string(kDefaultVolume));
    volume = kDefaultVolume;
  }
  if (_aud) _aud->setVolume(static_cast<float>(volume) / kVolumeSteps);
  // A missing entry counts as on; a stored value other than 1 means off.
  const int type = prefs ? prefs->getInt(BGM_TYPE, 1) : 1;
  world().events().raise(type == 1 ? kBgmOn : kBgmOff);
}

// The player's music switch survives a crash.
void QV_BgmManager::storeSwitch(int on) {
  if (auto* prefs = world().findSystem<th::Prefs>()) {
    prefs->setInt(BGM_TYPE, on);
    prefs->save();
  }
}

void QV_BgmManager::BGM_Play() {
  log().debug("BGM 开启");
  storeSwitch(1);
  if (!_aud) return;
  if (paused_)
    _aud->unPause();
  else if (!_aud->isPlaying())
    _aud->play();
  paused_ = false;
}

void QV_BgmManager::BGM_Stop() {
  log().debug("BGM 关闭");
  storeSwitch(0);
  // A track that isn't playing is not marked as paused, so the next BGM_Play starts it with play()
  // instead of unPause().
  if (!_aud || !_aud->isPlaying()) return;
  _aud->pause();
  paused_ = true;
}

}  // namespace game
