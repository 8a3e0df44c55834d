/*
 * Turns uses of buttons and toggles into ad calls chosen by the name of the object used. On start
 * it loads the button lists, subscribes to scene loads and scans the current scene, and the scan
 * hangs a listener on the buttons and toggles it finds. A use then reaches the static ClickEvent,
 * which looks up the live instance and tests its lists in a fixed order. The handle in _thisScene
 * keeps one scene from being scanned twice in a row.
 */
#include "game/publisher/services/ShowADManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/publisher/QVADManager.h"

namespace game {

namespace {

bool holds(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void ShowADManager::awake() {
  // A losing duplicate takes its whole object with it, not just this component.
  if (!th::claimInstance(world(), *this)) world().destroy(gameObject());
}

void ShowADManager::start() {
  auto* resources = world().findSystem<th::Resources>();
  const std::string text = resources ? resources->loadText(QVADManager::kButtonListAsset) : std::string();
  // An empty text leaves _ADList unset; ClickEvent and ShowClickTipe then log an error instead of
  // acting.
  if (!text.empty()) _ADList = parseADList(text, world().log());
  world().dontDestroyOnLoad(gameObject());
  if (auto* scenes = world().findSystem<th::SceneManager>()) {
    th::Ref<ShowADManager> self(*this);
    scenes->subscribeSceneLoaded(*this, [self](const th::SceneInfo&) {
      if (self) self->isNewScene();
    });
  }
  // The scene already active now may have loaded before the subscription above, so it is checked
  // directly.
  isNewScene();
}

ShowADManager* ShowADManager::ShowADOnAnyWhereInstance(const th::World& world) {
  return th::instanceOf<ShowADManager>(world);
}

void ShowADManager::isNewScene() {
  log().debug("检测场景加载是否完成");
  auto* scenes = world().findSystem<th::SceneManager>();
  if (!scenes) return;
  const th::SceneInfo& active = scenes->activeScene();
  // The handle is recorded in CreateListener, so a scene still loading does not pass for scanned.
  if (active.handle == _thisScene) return;
  if (active.isLoaded) {
    CreateListener();
    return;
  }
  // Dropping the pending retry first leaves at most one waiting, however often scene events
  // arrive.
  stopSequence(retry_);
  retry_ = startSequence([](th::Ref<ShowADManager> self) -> th::Sequence {
    co_await th::waitSeconds(kRetrySeconds);
    if (self) self->isNewScene();
  }(th::Ref<ShowADManager>(*this)));
}

void ShowADManager::CreateListener() {
  _allButton.clear();
  _allToggle.clear();
  auto* scenes = world().findSystem<th::SceneManager>();
  const th::SceneInfo active = scenes ? scenes->activeScene() : th::SceneInfo{};
  _thisScene = active.handle;
  log().debug("新场景已加载，场景名字" + active.name);
  const int activeId = world().activeSceneId();
  for (th::GameObject* object : world().allObjects()) {
    const bool loaded = object->sceneId() == activeId || object->sceneId() == th::kSurvivingScene;
    if (!loaded) continue;
    if (auto* button = object->getComponent<th::Button>()) _allButton.emplace_back(*button);
    if (auto* toggle = object->getComponent<th::Toggle>()) _allToggle.emplace_back(*toggle);
  }
  th::World* w = &world();
  for (auto& button : _allButton) {
    th::Ref<th::GameObject> object(button->gameObject());
    // The name is read at the click, so a button renamed after the scan is matched by its current
    // name.
    button->onClick.addListener([w, object] {
      if (object) ClickEvent(*w, object->name());
    });
  }
  for (auto& toggle : _allToggle) {
    th::Ref<th::GameObject> object(toggle->gameObject());
    // The new state is ignored: switching on and switching off both count as a use.
    toggle->onValueChanged.addListener([w, object](bool) {
      if (object) ClickEvent(*w, object->name());
    });
  }
}

// The same scene is not hooked again afterwards, because _thisScene still holds its handle.
void ShowADManager::CleanAllBtnListener() {
  for (auto& button : _allButton)
    if (button) button->onClick.removeAllListeners();
  for (auto& toggle : _allToggle)
    if (toggle) toggle->onValueChanged.removeAllListeners();
}

void ShowADManager::ShowClickTipe(th::World& world, const std::string& info) {
  auto* self = ShowADOnAnyWhereInstance(world);
  if (!self || !self->_ADList) {
    world.log().error("ShowADManager: the button lists are missing; " + info);
    return;
  }
  if (!self->_ADList->logOff) world.log().info(info);
}

void ShowADManager::ClickEvent(th::World& world, const std::string& btn_name) {
  auto* self = ShowADOnAnyWhereInstance(world);
  if (!self || !self->_ADList) {
    world.log().error("ShowADManager: the button lists are missing; \"" + btn_name + "\" requests no ad");
    return;
  }
  // The first match wins. A name in both bothVendors and noAd still calls ShowOV, while one in
  // both noAd and pause makes no call. A name in none of the lists does nothing.
  const BtnList& l = self->_ADList->buttons;
  if (holds(l.bothVendors, btn_name))
    QVADManager::ShowOV(world);
  else if (holds(l.oppo, btn_name))
    QVADManager::ShowOPPO(world);
  else if (holds(l.vivo, btn_name))
    QVADManager::ShowVIVO(world);
  else if (holds(l.noAd, btn_name) || holds(l.rewarded, btn_name))
    return;
  else if (holds(l.gameplay, btn_name))
    QVADManager::ShowADOnPlay(world);
  else if (holds(l.gameStart, btn_name))
    QVADManager::ShowADOnStart(world);
  else if (holds(l.pause, btn_name))
    QVADManager::ShowADOnPause(world);
  else if (holds(l.settings, btn_name))
    QVADManager::ShowADOnSetting(world);
  else if (holds(l.back, btn_name))
    QVADManager::ShowADOnBack(world);
}

}  // namespace game
