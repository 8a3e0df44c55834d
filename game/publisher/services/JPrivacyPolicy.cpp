#include "game/publisher/services/JPrivacyPolicy.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/publisher/services/detail/Followers.h"
#include "game/publisher/services/detail/ViewHelpers.h"

namespace game {

void JPrivacyPolicy::start() {
  detail::show(view, false);
  detail::fitCanvasToScreen(*this);
  // The host owns the consent: the game goes on without waiting for the player's answer.
  openGame();
}

void JPrivacyPolicy::showPP() { ClientIdeSystem::Control(world(), ClientIde::Yscl); }

void JPrivacyPolicy::onEnter() {
  if (auto* prefs = world().findSystem<th::Prefs>()) {
    prefs->setString(keys::kAgreePrivacyPolicy, kAgreed);
    // Consent must survive a crash right after the tap.
    prefs->save();
  }
  openGame();
}

void JPrivacyPolicy::onExit() { ClientIdeSystem::Control(world(), ClientIde::Quit); }

void JPrivacyPolicy::openGame() {
  if (auto* scenes = world().findSystem<th::SceneManager>()) scenes->loadScene(kFirstGameScene);
}

}  // namespace game
