/*
 * Runs the opening scene's panels, the background music and its settings controls. The parts talk
 * through world events: the canvas controller closes and opens its panels on them, and the
 * settings toggle raises the same on and off events that the music manager obeys. The controller
 * and the music manager each keep a single instance that outlives scene loads, and a later
 * duplicate destroys its object. Music state and volume are kept in the preferences.
 */
#include "game/publisher/services/FirstScene.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/publisher/QVADManager.h"
#include "game/publisher/SingleInstance.h"

namespace game {

namespace {

void show(const th::Ref<th::GameObject>& object, bool visible) {
  if (object) object->setActive(visible);
}

}  // namespace

void QV_CanvasController::start() {
  th::Ref<QV_CanvasController> self(*this);
  auto& events = world().events();
  events.subscribe(kAllPanelClose, *this, [self](const th::MessageArg&) { if (self) self->closeallPanel(); });
  events.subscribe(kShowPausePanel, *this, [self](const th::MessageArg& a) { if (self) self->ShowPauseInfo(a.text()); });
  if (!claimInstance(world(), *this)) {
    world().destroy(gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
  if (LoadingSlider) LoadingSlider->setInteractable(false);
  // Reaches closeallPanel through the subscription made above, so it must follow that and come
  // before HomePanel is shown.
  events.raise(kAllPanelClose);
  if (StartButton) StartButton->onClick.addListener([self] { if (self) self->StartGame(); });
  show(HomePanel, true);
}

QV_CanvasController* QV_CanvasController::instance(const th::World& world) {
  return instanceOf<QV_CanvasController>(world);
}

void QV_CanvasController::StartGame() {
  world().events().raise(kAllPanelClose);
  show(LoadingPanel, true);
  startSequence(loading());
}

// Loads the first game scene while driving the bar, then holds the loading panel for at least
// MINI_LOADING_TIME. If the minimum were 3 seconds and the load took 1.2, the wait would be 1.8.
th::Sequence QV_CanvasController::loading() {
  float elapsed = 0;
  async = world().system<th::SceneManager>().loadSceneAsync(kFirstGameScene);
  while (async && !async->isDone) {
    progressValue = async->progress >= kBarFullAt ? 1.0f : async->progress;
    if (LoadingSlider) LoadingSlider->setValue(progressValue);
    elapsed += world().time().deltaTime;
    co_await th::nextFrame();
  }
  if (elapsed < MINI_LOADING_TIME) {
    // Scaled time is frozen while the panel is still up, so the wait has to count real seconds; a
    // scaled one would not end.
    world().time().timeScale = 0;
    co_await th::waitRealSeconds(MINI_LOADING_TIME - elapsed);
  }
  world().time().timeScale = 1;
  world().events().raise(kAllPanelClose);
  // Raised after the close event, which would otherwise hide the pause panel again. ShowPauseInfo
  // answers it and requests the ads too.
  world().events().raise(kShowPausePanel, std::string("进入游戏"));
}

void QV_CanvasController::ShowPauseInfo(const std::string& str) {
  QVADManager::ShowOPPO(world());
  QVADManager::ShowVIVO(world());
  show(PausePanel, true);
  if (_infoText) _infoText->text = str;
}

void QV_CanvasController::closeallPanel() {
  show(HomePanel, false);
  show(LoadingPanel, false);
  show(PausePanel, false);
}

void QV_BgmManager::awake() {
  if (auto* source = gameObject().getComponent<th::AudioSource>()) _aud = *source;
  th::Ref<QV_BgmManager> self(*this);
  auto on = world().events().subscribe(kBgmOn, *this, [self](const th::MessageArg&) { if (self) self->BGM_Play(); });
  auto off = world().events().subscribe(kBgmOff, *this, [self](const th::MessageArg&) { if (self) self->BGM_Stop(); });
  if (!claimInstance(world(), *this)) {
    // A duplicate drops its subscriptions before it is destroyed, so that it does not answer a
    // music event meanwhile.
    world().events().unsubscribe(on);
    world().events().unsubscribe(off);
    world().destroy(gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
}

QV_BgmManager* QV_BgmManager::instance(const th::World& world) { return instanceOf<QV_BgmManager>(world); }

void QV_BgmManager::start() {
  if (_aud) {
    if (!_backGroundMusic.empty())
      if (auto* audio = world().findSystem<th::AudioSystem>()) _aud->setClip(audio->loadClip(_backGroundMusic));
    _aud->setLoop(true);
    _aud->setIgnoreListenerPause(true);
  }
  auto* prefs = world().findSystem<th::Prefs>();
  // 1 means music on, and it is also the default when nothing is stored or there are no
  // preferences.
  const int type = prefs ? prefs->getInt(BGM_TYPE, 1) : 1;
  // Goes through the event rather than a direct call, so the handlers subscribed in awake start or
  // stop the music and store the state again.
  world().events().raise(type == 1 ? kBgmOn : kBgmOff);
}

void QV_BgmManager::BGM_Play() {
  log().info("BGM 开启");
  if (auto* prefs = world().findSystem<th::Prefs>()) prefs->setInt(BGM_TYPE, 1);
  if (!_aud) return;
  // paused_ tells a resume from a first start: a paused track goes on where it stopped, and one
  // already playing is left alone.
  if (paused_)
    _aud->unPause();
  else if (!_aud->isPlaying())
    _aud->play();
  paused_ = false;
}

void QV_BgmManager::BGM_Stop() {
  log().info("BGM 关闭");
  // Stored before the early return, so the choice is remembered even when nothing is playing. That
  // return also leaves paused_ as it was, so a repeated stop does not lose the resume point.
  if (auto* prefs = world().findSystem<th::Prefs>()) prefs->setInt(BGM_TYPE, 0);
  if (!_aud || !_aud->isPlaying()) return;
  _aud->pause();
  paused_ = true;
}

void QV_MusicSetting::start() {
  // Without a music manager the controls are neither filled nor hooked.
  if (!QV_BgmManager::instance(world())) return;
  auto* prefs = world().findSystem<th::Prefs>();
  const int type = prefs ? prefs->getInt(QV_BgmManager::BGM_TYPE, 1) : 1;
  const int volume = prefs ? prefs->getInt(QV_BgmManager::BGM_VOLUME_TYPE, kDefaultVolume) : kDefaultVolume;
  // The stored values are set without notifying, so filling the controls does not raise music
  // events.
  if (_BGMController) _BGMController->setIsOnWithoutNotify(type == 1);
  if (_volumeSlider) {
    // The range comes first so that the stored volume is not held to the slider's former limits.
    _volumeSlider->setRange(0, kSliderMax);
    _volumeSlider->setValueWithoutNotify(static_cast<float>(volume));
    th::Ref<QV_MusicSetting> self(*this);
    _volumeSlider->onValueChanged.addListener([self](float) { if (self) self->BGM_Volume_Setting(); });
  }
  if (_BGMController) {
    // The toggle's listener needs just the world, so it captures that instead of a Ref to this
    // component.
    th::World* w = &world();
    _BGMController->onValueChanged.addListener(
        [w](bool on) { w->events().raise(on ? QV_BgmManager::kBgmOn : QV_BgmManager::kBgmOff); });
  }
  // The silent fill above changed no sound, so the volume is applied once by hand.
  BGM_Volume_Setting();
}

void QV_MusicSetting::BGM_Volume_Setting() {
  if (!_volumeSlider) return;
  const float value = _volumeSlider->value();
  // The fraction is cut off: a slider at 37.8 stores and shows 37, while the audio source below
  // gets the full 37.8 divided by kSliderMax.
  const int whole = static_cast<int>(value);
  if (auto* prefs = world().findSystem<th::Prefs>()) prefs->setInt(QV_BgmManager::BGM_VOLUME_TYPE, whole);
  if (_volumeValue) _volumeValue->text = "音量：" + std::to_string(whole);
  if (auto* bgm = QV_BgmManager::instance(world()); bgm && bgm->_aud) bgm->_aud->setVolume(value / kSliderMax);
}

}  // namespace game
