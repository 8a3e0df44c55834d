/*
 * Keeps the player's coins and stamina and turns elapsed wall-clock time into stamina. Getters
 * fill a cached field from the preference store when it is still unread, and setters update cache
 * and store together and save, so changes must go through the setters. refillByTime() joins the
 * parts: it compares the stored stamp with now, grants the points due and moves the stamp.
 */
#include "game/shell/BrawnManager.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/common/PrefKeys.h"

namespace game {

namespace {
constexpr long kSecondsPerMinute = 60;
}

BrawnManager& BrawnManager::instance(th::World& world) { return th::singletonSystem<BrawnManager>(world, world); }

BrawnManager::BrawnManager(th::World& world) : world_(world), prefs_(world.system<th::Prefs>()) {}

int BrawnManager::Coins() {
  if (coins_ == kCoinsUnread) coins_ = prefs_.getInt(keys::kPelkoCoins, 0);
  return coins_;
}

void BrawnManager::setCoins(int value) {
  coins_ = value;
  prefs_.setInt(keys::kPelkoCoins, value);
  prefs_.save();
}

void BrawnManager::AddCoins(int n) { setCoins(Coins() + n); }

void BrawnManager::DelCoins(int n) { setCoins(Coins() - n); }

int BrawnManager::Brawns() {
  // The mark is -1, so a real stamina of 0 stays cached.
  if (brawns_ == kBrawnsUnread) brawns_ = prefs_.getInt(keys::kBrawns, 0);
  return brawns_;
}

void BrawnManager::setBrawns(int value) {
  brawns_ = value;
  prefs_.setInt(keys::kBrawns, value);
  prefs_.save();
}

void BrawnManager::AddBrawns(int n) { setBrawns(Brawns() + n); }

void BrawnManager::AddBrawnByTime(int n) {
  const int current = Brawns();
  // With a maximum of 10, 8 + 3 stops at 10, while 14 earned through rewards stays 14 instead of
  // dropping to 10.
  setBrawns(current + n <= BrawnsMax ? current + n : std::max(current, BrawnsMax));
}

const std::string& BrawnManager::GetBrawnsTime() {
  if (getBrawnsTime_.empty()) getBrawnsTime_ = prefs_.getString(keys::kBrawnsTime, "");
  return getBrawnsTime_;
}

void BrawnManager::setBrawnsTime(const std::string& text) {
  getBrawnsTime_ = text;
  prefs_.setString(keys::kBrawnsTime, text);
  prefs_.save();
}

WallClock BrawnManager::brawnsTimeOrNow() {
  const std::string& stamp = GetBrawnsTime();
  if (auto parsed = parseLocalDateTime(stamp)) return *parsed;
  // Checked every frame while the main panel is open: one report per bad text is enough.
  if (reportedBadStamp_ != stamp) {
    world_.log().error("BrawnManager: stored \"BrawnsTime\" \"" + stamp + "\" is not a date-time; counting from now");
    reportedBadStamp_ = stamp;
  }
  return world_.time().now();
}

BrawnRefill BrawnManager::refillByTime() {
  const WallClock now = world_.time().now();
  const std::chrono::duration<double> elapsed = now - brawnsTimeOrNow();
  BrawnRefill refill{std::chrono::duration_cast<std::chrono::seconds>(elapsed), 0};
  // Strictly more than one interval is needed: exactly 300 s at 300 s a point grants nothing.
  if (elapsed.count() > BrawnsTime) {
    // 750 s gives 2. This is the number due, even when the maximum swallows part of it.
    refill.granted = static_cast<int>(refill.elapsed.count() / BrawnsTime);
    AddBrawnByTime(refill.granted);
    // Restarting at now drops the remainder, 150 s in that example.
    setBrawnsTime(formatLocalDateTime(now));
  }
  return refill;
}

std::string BrawnManager::refillLabel(std::chrono::seconds elapsed) {
  // Minute and second parts of the span, each keeping the span's sign, like a clock's reading.
  const long total = static_cast<long>(elapsed.count());
  // Whole hours fall away: 3725 s is 62 minutes, shown as 2, so the label reads "2:5".
  const long minutes = (total / kSecondsPerMinute) % kSecondsPerMinute;
  const long seconds = total % kSecondsPerMinute;
  return std::to_string(minutes) + ":" + std::to_string(seconds);
}

}  // namespace game
