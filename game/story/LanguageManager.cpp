/*
 * Picks the shell language from the device when the first manager wakes, stores it in a per-world
 * system and pushes it to the switched components after each scene load. The stored flag lets one
 * manager live at a time: a later one destroys its object before it subscribes to anything.
 * Readers go through the system rather than the manager, so they need no manager to exist.
 */
#include "game/story/LanguageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/SceneManager.h"
#include "game/story/LangTable.h"

namespace game {

namespace {

// A plain flag pair, so a world that was not set up with the story's systems gets it on first use.
ShellLanguage& shellOf(th::World& world) { return th::singletonSystem<ShellLanguage>(world); }

constexpr const char* kSceneLoadedBanner = "=======================";

}  // namespace

std::string_view languageName(Language language) {
  return language == Language::Chinese ? "Chinese" : "English";
}

// A name that is not recognised gives no value and so reads as English.
Language shellLanguageFor(std::string_view deviceLanguage) {
  std::optional<th::SystemLanguage> device = th::languageFromName(deviceLanguage);
  return device && th::isChinese(*device) ? Language::Chinese : Language::English;
}

bool shellIsChinese(const th::World& world) {
  // Looks the system up without creating it, as the const world requires.
  const auto* shell = world.findSystem<ShellLanguage>();
  return shell && shell->language == Language::Chinese;
}

// Reading needs no system: a world without the story's systems has no manager and reads English.
Language LanguageManager::mLanguage(th::World& world) {
  const auto* shell = world.findSystem<ShellLanguage>();
  return shell ? shell->language : Language::English;
}

bool LanguageManager::exists(th::World& world) {
  const auto* shell = world.findSystem<ShellLanguage>();
  return shell && shell->managerExists;
}

void LanguageManager::awake() {
  ShellLanguage& shell = shellOf(world());
  if (shell.managerExists) {
    // Returns with `isTheManager_` still false, so this object's `onDestroy` leaves the first
    // manager's flag alone.
    world().destroy(gameObject());
    return;
  }
  shell.managerExists = true;
  isTheManager_ = true;
  // The manager has to survive scene changes to handle the load events it subscribes to below.
  world().dontDestroyOnLoad(gameObject());
  // Runs before the subscription, so the first scene callback already sees the chosen language.
  shell.language = shellLanguageFor(LangTable::of(world()).deviceLanguage());
  if (auto* scenes = world().findSystem<th::SceneManager>())
    scenes->subscribeSceneLoaded(*this, [this](const th::SceneInfo&) { applyToScene(); });
}

void LanguageManager::onDestroy() {
  // Only the kept manager clears the flag; if a duplicate did, another manager could start beside
  // the first. The chosen language stays stored.
  if (isTheManager_) shellOf(world()).managerExists = false;
}

void LanguageManager::applyToScene() {
  const Language language = mLanguage(world());
  log().debug(std::string(kSceneLoadedBanner) + std::string(languageName(language)));
  // Inactive components are included so that they already hold the right variant when they are
  // shown later.
  for (LanguageSwitched* component : world().findObjectsOfType<LanguageSwitched>(true))
    component->ChangLanguage(language);
}

}  // namespace game
