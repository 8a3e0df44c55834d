#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/System.h"
#include "game/publisher/LocalTime.h"

namespace th {
class PrefStore;
class World;
}  // namespace th

namespace game {

/// What one refill check saw and did.
struct BrawnRefill {
  /// Wall-clock time since the stored stamp (negative when the clock was set back).
  std::chrono::seconds elapsed{0};
  /// Stamina points due by time (0 when less than a whole interval passed).
  int granted = 0;
};

/// Coins and stamina: read lazily from the preference store, cached, and written back (and
/// saved) at every change. One per world, made the first time it is asked for.
class BrawnManager final : public th::System {
public:
  static constexpr int kBrawnsMax = 10;
  /// Seconds per stamina point refilled by time.
  static constexpr int kBrawnsTime = 300;
  static constexpr int kCoinsUnread = 0;
  static constexpr int kBrawnsUnread = -1;

  /// The world's manager, added on first use (the world needs a th::Prefs).
  static BrawnManager& instance(th::World& world);

  explicit BrawnManager(th::World& world);

  int BrawnsMax = kBrawnsMax;
  /// Seconds per point.
  int BrawnsTime = kBrawnsTime;

  /// The coin count (0 is also the not-read mark, so 0 is re-read every time).
  int Coins();
  void setCoins(int value);
  void AddCoins(int n);
  /// No lower bound: callers check the balance first.
  void DelCoins(int n);

  int Brawns();
  void setBrawns(int value);
  /// No upper bound: rewards may lift stamina above the maximum.
  void AddBrawns(int n);
  /// Refill of n points by time: never above the maximum, never lowers stamina already above it.
  void AddBrawnByTime(int n);

  /// The stored time stamp of the last refill, as text.
  const std::string& GetBrawnsTime();
  void setBrawnsTime(const std::string& text);
  /// The stamp as a time; an unreadable stamp is logged once per text and counts as now.
  WallClock brawnsTimeOrNow();

  /// The refill rule: grants every whole interval since the stamp (up to the maximum) and
  /// restarts the interval now; with less than one interval nothing changes.
  BrawnRefill refillByTime();
  /// The refill label: elapsed minutes and seconds as plain integers, "4:7".
  static std::string refillLabel(std::chrono::seconds elapsed);

private:
  th::World& world_;
  th::PrefStore& prefs_;
  int coins_ = kCoinsUnread;
  int brawns_ = kBrawnsUnread;
  std::string getBrawnsTime_;
  std::optional<std::string> reportedBadStamp_;
};

}  // namespace game
