/*
 * Carries out a chosen way out of a stage: the choice is stored in whatDo, then DoNext charges
 * stamina where due, shows the ad and drives the GameEngine on the same object. Because the choice
 * is stored, a later "DoNext" message can run it again.
 */
#include "game/publisher/flows/CallAndShowInterstitial.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/publisher/AdShow.h"
#include "game/shell/MainPanel.h"
#include "game/stage/GameEngine.h"

namespace game {

void CallAndShowInterstitial::RequestReklam(int x) {
  whatDo = x;
  DoNext();
}

void CallAndShowInterstitial::DoNext() {
  auto* engine = gameObject().getComponent<GameEngine>();
  switch (whatDo) {
    case kRestart:
    case kNext:
      // A refusal ends here with whatDo unchanged, so the next DoNext retries the same choice.
      if (!takeStamina(world())) return;
      AdShow::AdCom(world());
      if (!engine) return;
      if (whatDo == kRestart)
        engine->Restart();
      else
        engine->LoadNextLevel();
      return;
    case kMenu:
      AdShow::AdHome(world());
      // The ad call needs only the world; leaving needs the engine and is skipped without one.
      if (engine) engine->ReturnToMenu();
      return;
    default:
      return;
  }
}

bool CallAndShowInterstitial::onMessage(std::string_view name, const th::MessageArg& arg) {
  if (name == kDoNextMessage) {
    DoNext();
    return true;
  }
  // False tells the sender that the message was not handled here. For a gate request the argument
  // is the choice, so 1 means next level.
  if (name != GameEngine::kGateRequest) return false;
  RequestReklam(arg.toInt());
  return true;
}

}  // namespace game
