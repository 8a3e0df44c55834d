/*
 * Checks how stamina refills with time, how the time stamp is stored as text, and how the coin and
 * stamina counters are cached and saved. The wall clock is fixed, so elapsed times are exact and a
 * test moves time by setting the clock or by writing an older or later stamp. A refill compares
 * the stored stamp with the clock, adds stamina for whole intervals and may renew the stamp.
 * Several tests write to the preferences directly to get past the manager's cache.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/LocalTime.h"
#include "game/shell/BrawnManager.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using namespace std::chrono_literals;

class BrawnManagerTest : public ::testing::Test {
protected:
  BrawnManagerTest() { tw->time().setWallClock(kNow); }
  BrawnManager& brawns() { return BrawnManager::instance(*tw); }
  th::Prefs& prefs() { return tw->system<th::Prefs>(); }

  // Whole seconds, so the stored text form holds the stamp exactly.
  const WallClock kNow = std::chrono::floor<std::chrono::seconds>(WallClock(1710000000s));
  th::testing::TestWorld tw;
};

TEST_F(BrawnManagerTest, RefillGrantsWholeIntervalsUpToTheMaximum) {
  struct Case {
    int stamina;
    std::chrono::seconds since;
    int expected;
    // Tells whether the refill replaces the stored stamp with the present time; otherwise the old
    // stamp stays and the running interval goes on counting.
    bool newStamp;
  };
  // An interval is 300 s and must be exceeded: 300 s grants nothing, 301 s grants one. 16 min is
  // 960 s, three whole intervals, so 7 becomes 10 and the odd 60 s are dropped with the new stamp.
  // A count of 12, already above the maximum, is not cut back to 10. A stamp in the future changes
  // nothing.
  const Case cases[] = {
      {7, 16min, 10, true}, {9, 600s, 10, true}, {12, 20min, 12, true},
      {3, 299s, 3, false},  {3, 300s, 3, false}, {3, 301s, 4, true},
      {5, -10min, 5, false},
  };
  for (const Case& c : cases) {
    const std::string stamp = formatLocalDateTime(kNow - c.since);
    brawns().setBrawns(c.stamina);
    brawns().setBrawnsTime(stamp);
    const BrawnRefill refill = brawns().refillByTime();
    EXPECT_EQ(brawns().Brawns(), c.expected) << c.stamina << " after " << c.since.count() << " s";
    EXPECT_EQ(prefs().getInt(keys::kBrawns), c.expected);
    EXPECT_EQ(brawns().GetBrawnsTime(), c.newStamp ? formatLocalDateTime(kNow) : stamp);
    EXPECT_EQ(refill.elapsed, c.since);
  }
}

TEST_F(BrawnManagerTest, AClockSetBackGrantsNothingUntilAWholeIntervalPassesTheStamp) {
  brawns().setBrawns(4);
  brawns().setBrawnsTime(formatLocalDateTime(kNow + 60s));
  EXPECT_EQ(brawns().refillByTime().granted, 0);
  // The stamp lies 60 s ahead of the old clock, so this is 301 s past the stamp, enough for one
  // interval.
  tw->time().setWallClock(kNow + 60s + 301s);
  EXPECT_EQ(brawns().refillByTime().granted, 1);
  EXPECT_EQ(brawns().Brawns(), 5);
}

TEST_F(BrawnManagerTest, AnUnreadableStampCountsAsNowAndIsReportedOnce) {
  brawns().setBrawns(2);
  prefs().setString(keys::kBrawnsTime, "yesterday-ish");
  EXPECT_EQ(brawns().refillByTime().elapsed, 0s);
  // A second refill must not report the same bad text again.
  brawns().refillByTime();
  EXPECT_EQ(brawns().Brawns(), 2);
  EXPECT_EQ(tw->log().count("BrawnsTime"), 1);
}

TEST_F(BrawnManagerTest, StampsRoundTripAndOtherTextsDoNotParse) {
  const std::string text = formatLocalDateTime(kNow);
  EXPECT_EQ(parseLocalDateTime(text), kNow);
  // Month 13, 30 February and hour 25 must be refused rather than rolled over into a valid date,
  // and so must trailing characters.
  for (const char* bad : {"", "2024-13-01 10:00:00", "2024-02-30 10:00:00", "2024-01-01 25:00:00",
                          "2024-01-01T10:00:00x", "garbage"})
    EXPECT_FALSE(parseLocalDateTime(bad)) << bad;
}

TEST_F(BrawnManagerTest, CountersWriteThroughAndSurviveARestart) {
  brawns().AddCoins(50);
  // 50 - 70 leaves -20: the coin count has no floor at zero.
  brawns().DelCoins(70);
  brawns().setBrawns(10);
  brawns().AddBrawns(3);
  // Stamina stands at 13, above the maximum, so the timed grant adds nothing, although AddBrawns
  // could pass the maximum.
  brawns().AddBrawnByTime(1);
  EXPECT_EQ(brawns().Coins(), -20);
  EXPECT_EQ(brawns().Brawns(), 13);
  EXPECT_FALSE(prefs().dirty()) << "every change is saved at once";
  // A second store on the same directory reads what reached the disk, as a new run would.
  th::PrefStore reread(tw.dataDir / "prefs", tw->log());
  EXPECT_EQ(reread.getInt(keys::kPelkoCoins), -20);
  EXPECT_EQ(reread.getInt(keys::kBrawns), 13);
}

TEST_F(BrawnManagerTest, CachesReadTheStoreOnceExceptTheZeroCoinCount) {
  prefs().setInt(keys::kBrawns, 6);
  EXPECT_EQ(brawns().Brawns(), 6);
  prefs().setInt(keys::kBrawns, 9);
  EXPECT_EQ(brawns().Brawns(), 6) << "cached after the first read";
  EXPECT_EQ(brawns().Coins(), 0);
  prefs().setInt(keys::kPelkoCoins, 8);
  EXPECT_EQ(brawns().Coins(), 8) << "0 is also the not-read mark";
}

TEST_F(BrawnManagerTest, TheRefillLabelShowsMinutesAndSecondsWithoutPadding) {
  EXPECT_EQ(BrawnManager::refillLabel(4min + 7s), "4:7");
  EXPECT_EQ(BrawnManager::refillLabel(0s), "0:0");
  // -65 s splits into -1 min and -5 s, so both parts carry the sign.
  EXPECT_EQ(BrawnManager::refillLabel(-(1min + 5s)), "-1:-5");
}

}  // namespace
}  // namespace game
