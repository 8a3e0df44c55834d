/*
 * Keeps three toggles exclusive and passes the chosen steering method to the store and the truck.
 * awake() binds the toggles to Methoder(), and the first onEnable() selects the stored or default
 * one, then makes them clickable after a short delay.
 */
#include "game/stage/Options.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"
#include "game/stage/GameEngine.h"

namespace game {

void Options::awake() {
  const th::Ref<Options> self(this);
  for (int i = 0; i < kMethods; ++i)
    if (Methods[static_cast<size_t>(i)])
      Methods[static_cast<size_t>(i)]->onValueChanged.addListener([self, i](bool) {
        if (self) self->Methoder(i);
      });
}

void Options::onEnable() {
  if (setUp_) return;
  setUp_ = true;
  auto& prefs = world().system<th::Prefs>();
  // While this is 0, Methoder() skips AdShow::AdCom, so selections made during set-up are not
  // treated as the player's.
  prefs.setInt(keys::kFirstSetting, 0);
  if (prefs.getInt(keys::kSteertimes) == 1) {
    const int stored = prefs.getInt(keys::kSteer);
    // The range test keeps a damaged stored value from indexing outside Methods.
    if (stored >= 0 && stored < kMethods && Methods[static_cast<size_t>(stored)])
      Methods[static_cast<size_t>(stored)]->setIsOn(true);
  } else {
    prefs.setInt(keys::kSteertimes, 1);
    if (Methods[kFirstMethod]) Methods[kFirstMethod]->setIsOn(true);
  }
  startSequence(enableLater());
  prefs.setInt(keys::kFirstSetting, 1);
  prefs.save();
}

th::Sequence Options::enableLater() {
  co_await th::waitRealSeconds(kEnableDelay);
  for (const auto& toggle : Methods)
    if (toggle) toggle->setInteractable(true);
}

void Options::Methoder(int y) {
  // Switching the other toggles off below may call back here; those calls end at the isOn() test,
  // so only the selected method is stored.
  if (y < 0 || y >= kMethods || !Methods[static_cast<size_t>(y)] || !Methods[static_cast<size_t>(y)]->isOn()) return;
  auto& prefs = world().system<th::Prefs>();
  for (int i = 0; i < kMethods; ++i) {
    th::Toggle* toggle = Methods[static_cast<size_t>(i)].get();
    if (!toggle) continue;
    if (i != y) {
      toggle->setIsOn(false);
      continue;
    }
    if (prefs.getInt(keys::kFirstSetting) == 1) AdShow::AdCom(world());
    prefs.setInt(keys::kSteer, y);
    if (th::GameObject* truck = world().findWithTag(GameEngine::kPlayerTag)) truck->sendMessage(kSteerMessage, y);
  }
}

}  // namespace game
