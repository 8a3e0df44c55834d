/*
 * Keeps the stage locks in step with saved unlock flags and turns the overlay's pages. A pressed
 * lock leads through AdsUnlock to unlockByVideo, whose completion saves the flag and then calls
 * UIRefrsh to uncover the stage. The preferences are the only record of what is open; the lock
 * objects merely mirror them.
 */
#include "game/publisher/flows/AdsLevelUnlock.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/RewardedVideo.h"

namespace game {

void AdsLevelUnlock::start() {
  // numberInt is 0 unless a stage has been chosen, so a fresh overlay writes the flag for stage 0
  // before the first refresh reads it.
  if (numberInt == 0) {
    auto& prefs = world().system<th::Prefs>();
    prefs.setInt(keys::numbered(keys::kAdsUnlock, 0), 1);
    prefs.save();
  }
  UIRefrsh();
}

// Only hides locks and never shows one again, so it can be called repeatedly. Lists shorter than
// kStageButtons and empty references are skipped.
void AdsLevelUnlock::UIRefrsh() {
  auto& prefs = world().system<th::Prefs>();
  for (int n = 0; n < kStageButtons; ++n) {
    if (prefs.getInt(keys::numbered(keys::kAdsUnlock, n)) != 1) continue;
    const auto i = static_cast<size_t>(n);
    if (i < AdButton.size() && AdButton[i]) AdButton[i]->setActive(false);
    if (i < ListLocks.size() && ListLocks[i]) ListLocks[i]->setActive(false);
  }
}

// Hides and shows the same page, which makes the current one visible without changing the number.
void AdsLevelUnlock::levelPanel() { turnTo(Levelnumber); }

// Hides the old page before the number changes, because Levelnumber is the only record of which
// one is showing. A page without an object is still remembered.
void AdsLevelUnlock::turnTo(int page) {
  if (Levelnumber >= 0 && Levelnumber < static_cast<int>(Level.size()) && Level[static_cast<size_t>(Levelnumber)])
    Level[static_cast<size_t>(Levelnumber)]->setActive(false);
  Levelnumber = page;
  if (page >= 0 && page < static_cast<int>(Level.size()) && Level[static_cast<size_t>(page)])
    Level[static_cast<size_t>(page)]->setActive(true);
}

void AdsLevelUnlock::right() {
  // With four pages, 2 goes to 3 and 3 wraps to 0; left does the reverse, taking 0 to 3.
  turnTo(Levelnumber > kPages - 2 ? 0 : Levelnumber + 1);
  AdShow::AdLevelChoose(world());
}

void AdsLevelUnlock::left() {
  turnTo(Levelnumber < 1 ? kPages - 1 : Levelnumber - 1);
  AdShow::AdLevelChoose(world());
}

void AdsLevelUnlock::AdsUnlock() {
  // The stage is found through the event system's current selection, so this must run while the
  // pressed lock is still selected.
  auto* events = world().findSystem<th::EventSystem>();
  th::GameObject* pressed = events ? events->currentSelected() : nullptr;
  if (!pressed || !pressed->transform().parent()) {
    log().error("AdsLevelUnlock: no pressed lock with a stage button above it; nothing unlocked");
    return;
  }
  const std::string name = pressed->transform().parent()->gameObject().name();
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name has to be a number: "12" passes, "12a" stops early at the letter, and an empty
  // name is an error.
  if (error != std::errc() || end != name.data() + name.size()) {
    log().error("AdsLevelUnlock: stage button name \"" + name + "\" is not a number; no video asked for");
    return;
  }
  numberStr = name;
  log().info("// " + name);
  log().info("// " + std::to_string(number));
  unlockByVideo(number);
}

void AdsLevelUnlock::unlockByVideo(int number) {
  numberInt = number;
  const th::Ref<AdsLevelUnlock> self(this);
  th::World* w = &world();
  // The answer may come after the overlay is gone. The unlock therefore uses the captured world
  // and number, so the reward is saved anyway, and only the refresh needs the overlay to be alive.
  // The number is captured by value because numberInt follows later presses.
  requestRewardedVideo(*w, reward::kBuy, CallForm::Test, [self, w, number](bool watched) {
    if (watched) {
      AdShow::AdAlert(*w, "解锁成功", " Unlocked for successfully");
      auto& prefs = w->system<th::Prefs>();
      prefs.setInt(keys::numbered(keys::kAdsUnlock, number), 1);
      prefs.save();
    } else {
      AdShow::AdAlert(*w, "奖励获取失败", "Watch videos to earn rewards");
    }
    // Runs after the flag is written, since the refresh reads it back from the preferences.
    if (self) self->UIRefrsh();
  });
}

}  // namespace game
