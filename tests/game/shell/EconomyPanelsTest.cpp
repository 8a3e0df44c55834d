/*
 * Checks the panels through which coins and stamina are earned and spent: main, offers, prize
 * wheel, reward notice and daily sign-in. A test opens a panel, gives it two frames to start,
 * presses its buttons and then compares the economy counters with the saved preferences or the
 * open panels. Rewarded videos are answered by hand through answerVideo, so a reward can be
 * granted, refused or left waiting. Closing panels and spinning the wheel take game time, which
 * the tests have to let pass before the next step.
 */
#include <array>

#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/RewardedVideo.h"
#include "game/shell/BKMusic.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/MainPanel.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/SignPanel.h"
#include "game/shell/TurnPanel.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shelltest::ShellFixture;
namespace keys = game::keys;

class Economy : public ShellFixture {
protected:
  game::BrawnManager& economy() { return game::BrawnManager::instance(*world); }
  game::MainPanel* openMain() {
    auto* main = ui().ShowPanel<game::MainPanel>();
    world.frames(2);
    return main;
  }
};

TEST_F(Economy, FirstStartShowsFullStaminaAndStoresTheFirstRunKeys) {
  game::MainPanel* main = openMain();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->brawns->text, "10/10");
  // With stamina at its maximum there is nothing to wait for, so the countdown is hidden.
  EXPECT_FALSE(main->brawnsTime->gameObject().activeSelf());
  EXPECT_EQ(prefs().getInt(keys::kFirstPelkoValue), 1);
  EXPECT_EQ(prefs().getInt(keys::kPelkoLevel), 1);
}

TEST_F(Economy, PlayWithoutStaminaOpensTheStaminaPanelAndSpendsNothing) {
  game::MainPanel* main = openMain();
  economy().setBrawns(0);
  ASSERT_TRUE(main->playBtn->press());
  world.frames(1);
  EXPECT_NE(ui().GetPanel<game::BrawnPanel>(), nullptr);
  EXPECT_EQ(economy().Brawns(), 0);
  // The main panel stays open as the same object, so the press did not start a game.
  EXPECT_EQ(ui().GetPanel<game::MainPanel>(), main);
}

TEST_F(Economy, StaminaVideoAddsTwoAboveTheMaximumAndCoinsVideoFailureChangesNothing) {
  economy().setBrawns(10);
  auto* brawn = ui().ShowPanel<game::BrawnPanel>();
  world.frames(2);
  brawn->freeBtn->press();
  EXPECT_EQ(world.host().count("TestADShowVideo"), 1);
  answerVideo(true);
  // 10 + 2 = 12: a video reward may pass the maximum, unlike the refill by time.
  EXPECT_EQ(economy().Brawns(), 12);

  auto* coins = ui().ShowPanel<game::GetCoinsPanel>();
  world.frames(2);
  coins->freeBtn->press();
  answerVideo(false, "closed");
  EXPECT_EQ(economy().Coins(), 0);
  EXPECT_EQ(ui().GetPanel<game::GetCoinsPanel>(), coins);
  EXPECT_EQ(calls("ADShowAlert", "Failed to collect coins!"), 1);
}

TEST_F(Economy, SoundValueBelowOneMutesEffects) {
  auto& music = game::BKMusic::Instance(*world);
  // The value acts as a switch, not a scale: anything below 1 mutes, even 0.99.
  music.ChangeSoundValue(0.99f);
  music.PlaySound(game::BKMusic::kButtonSound);
  auto effects = world->findAllWithTag(game::BKMusic::kTempTag);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_TRUE(effects[0]->getComponent<th::AudioSource>()->mute());
  music.ChangeSoundValue(1.0f);
  music.PlaySound(game::BKMusic::kButtonSound);
  effects = world->findAllWithTag(game::BKMusic::kTempTag);
  // The first effect may still be in the list, so the newest one, at the end, is checked.
  EXPECT_FALSE(effects.back()->getComponent<th::AudioSource>()->mute());
  world.gameSeconds(1.1);
  EXPECT_TRUE(world->findAllWithTag(game::BKMusic::kTempTag).empty());
}

TEST_F(Economy, OnlyTheLatestVideoRequestIsAnsweredAndAnEmptyCallMsgKeepsItWaiting) {
  // Success counts +1 and failure -1, so 0 means that the callback never ran.
  int first = 0, second = 0;
  game::requestRewardedVideo(*world, game::reward::kCoins, game::CallForm::Test, [&](bool w) { first += w ? 1 : -1; });
  game::requestRewardedVideo(*world, game::reward::kBrawns, game::CallForm::Test,
                             [&](bool w) { second += w ? 1 : -1; });
  // A success with an empty message is ignored and the request stays open, so the failure sent
  // next still finds it. That answer goes to the second request alone, because it replaced the
  // first.
  answerVideo(true, "");
  EXPECT_EQ(second, 0);
  answerVideo(false, "closed");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, -1);
}

TEST_F(Economy, WheelWith499CoinsOpensTheCoinsOfferAndDoesNotSpin) {
  // One coin short of the 500 a spin costs.
  economy().setCoins(499);
  auto* wheel = ui().ShowPanel<game::TurnPanel>();
  world.frames(2);
  wheel->coinDrawBtn->press();
  world.frames(1);
  EXPECT_NE(ui().GetPanel<game::GetCoinsPanel>(), nullptr);
  EXPECT_EQ(economy().Coins(), 499);
  EXPECT_TRUE(wheel->coinDrawBtn->interactable());
}

TEST_F(Economy, CoinSpinRestsOnTheDrawnSectorAndPaysItsPrizeOnceTheWheelStops) {
  // Sector k's prize: coins for odd k, stamina for even k.
  const std::array<std::pair<int, int>, 7> sectorPrize{
      {{100, 0}, {0, 1}, {200, 0}, {0, 2}, {300, 0}, {0, 3}, {400, 0}}};
  constexpr int kSpins = 6;
  // Pays for all six spins even if the wheel were to give no coins back.
  economy().setCoins(500 * kSpins);
  auto* wheel = ui().ShowPanel<game::TurnPanel>();
  world.frames(2);
  for (int spin = 0; spin < kSpins; ++spin) {
    // Read anew for each spin, since prizes from earlier spins carry over.
    const int coins = economy().Coins(), stamina = economy().Brawns();
    ASSERT_TRUE(wheel->coinDrawBtn->press());
    EXPECT_EQ(economy().Coins(), coins - 500) << "spin " << spin;
    EXPECT_FALSE(wheel->closeBtn->interactable()) << "spin " << spin;
    // The extra 0.2 s lets the wheel come to rest and the prize be paid before the checks.
    world.gameSeconds(game::TurnPanel::kSpinSeconds + 0.2);
    ASSERT_GE(wheel->dwId, 1);
    ASSERT_LE(wheel->dwId, 7);
    // Sectors are 45 degrees apart starting at 0, so sector 3 rests at 90. The shortest difference
    // is used, so 359.9 against 0 counts as 0.1 and not as nearly a full turn.
    const float rest = th::mathf::deltaAngle(45.0f * static_cast<float>(wheel->dwId - 1),
                                             wheel->turnTable->transform().localEulerAngles().z);
    EXPECT_NEAR(rest, 0.0f, 0.5f) << "sector " << wheel->dwId;
    const auto [prizeCoins, prizeStamina] = sectorPrize[static_cast<size_t>(wheel->dwId - 1)];
    // The prize is already paid here, before the notice's button is pressed. Sector 3, for
    // example, leaves 500 - 200 = 300 coins fewer than before the spin.
    EXPECT_EQ(economy().Coins(), coins - 500 + prizeCoins) << "sector " << wheel->dwId;
    EXPECT_EQ(economy().Brawns(), stamina + prizeStamina) << "sector " << wheel->dwId;
    auto* tips = ui().GetPanel<game::TipsPanel>();
    ASSERT_NE(tips, nullptr);
    // One half of each pair is 0, so the sum is the count of whichever prize was drawn.
    EXPECT_EQ(tips->countText->text, std::to_string(prizeCoins + prizeStamina));
    tips->getBtn->press();
    EXPECT_TRUE(wheel->coinDrawBtn->interactable()) << "spin " << spin;
    // Gives the closed notice time to disappear, so the next round does not find the old one.
    world.gameSeconds(1.0);
  }
}

TEST_F(Economy, VideoGivesThreeSpinsEachWaitingForItsNotice) {
  auto* wheel = ui().ShowPanel<game::TurnPanel>();
  world.frames(2);
  wheel->adDrawBtn->press();
  answerVideo(true);
  for (int spin = 0; spin < game::TurnPanel::kVideoSpins; ++spin) {
    // The button stays locked through the whole series, also between two spins.
    EXPECT_FALSE(wheel->adDrawBtn->interactable());
    world.gameSeconds(game::TurnPanel::kSpinSeconds + 0.2);
    auto* tips = ui().GetPanel<game::TipsPanel>();
    ASSERT_NE(tips, nullptr) << "spin " << spin;
    // Two more seconds without a press show that the series is held by the notice and not by a
    // timer.
    world.gameSeconds(2.0);
    EXPECT_FALSE(wheel->Drawflag) << "the next spin waits for the notice";
    tips->getBtn->press();
    world.gameSeconds(1.0);
  }
  EXPECT_TRUE(world->log().contains("结束抽奖"));
  EXPECT_TRUE(wheel->adDrawBtn->interactable());
}

TEST_F(Economy, RewardNoticeShowsThePlainCountWithItsPictureAndRunsItsActionOnce) {
  struct Case {
    int type, count;
    size_t picture;
  };
  // The last case uses a type that is neither stamina nor coins; it falls back to the first
  // picture, the one for coins.
  for (Case c : {Case{game::kPrizeBrawns, 2, 1}, Case{game::kPrizeCoins, 500, 0}, Case{7, 30, 0}}) {
    int collected = 0;
    game::showReward(*world, c.type, c.count, [&collected] { ++collected; });
    world.frames(2);
    auto* tips = ui().GetPanel<game::TipsPanel>();
    ASSERT_NE(tips, nullptr) << "type " << c.type;
    EXPECT_EQ(tips->countText->text, std::to_string(c.count)) << "type " << c.type;
    EXPECT_EQ(tips->image->sprite, tips->sprites[c.picture]) << "type " << c.type;
    tips->getBtn->press();
    EXPECT_EQ(collected, 1) << "type " << c.type;
    // The action is dropped once it has run, so it cannot pay a second time.
    EXPECT_FALSE(tips->GetAction) << "type " << c.type;
    world.gameSeconds(1.0);
    EXPECT_EQ(ui().GetPanel<game::TipsPanel>(), nullptr) << "type " << c.type;
  }
}

class SignIn : public Economy {
protected:
  game::SignPanel* open() {
    auto* sign = ui().ShowPanel<game::SignPanel>();
    world.frames(2);
    return sign;
  }
  void closeAndWait() {
    ui().HidePanel<game::SignPanel>();
    // Closing takes game time; it has to finish before the panel is opened again on another day.
    world.gameSeconds(1.0);
  }
  void setDay(int day) {
    using namespace std::chrono;
    // Day 0 is 4 March 2024. Noon keeps the calendar date the same for time zone offsets of less
    // than twelve hours.
    world->time().setWallClock(sys_days{year{2024} / 3 / 4} + hours{12} + days{day});
  }
};

TEST_F(SignIn, FirstSignInPaysTwoHundredAndMarksTheOtherDays) {
  setDay(0);
  game::SignPanel* sign = open();
  sign->Sign(1);
  EXPECT_EQ(economy().Coins(), 200);
  EXPECT_EQ(prefs().getInt(keys::kCheckDayCount), 1);
  EXPECT_EQ(prefs().getString(keys::kCheckDay), "2024-03-04");
  // Days are numbered from 1 but records from 0, so Sign(1) writes record 0. A record of 2 means
  // signed in, 1 means marked but not yet signed.
  EXPECT_EQ(prefs().getInt("CheckInRecord0"), 2);
  for (int day = 1; day < game::SignPanel::kDays; ++day)
    EXPECT_EQ(prefs().getInt(keys::numbered(keys::kCheckInRecord, day)), 1) << day;
  // Signing the same day again brings an alert and no further coins.
  sign->Sign(1);
  EXPECT_EQ(calls("ADShowAlert", "Signed in!"), 1);
  EXPECT_EQ(economy().Coins(), 200);
}

TEST_F(SignIn, SkippedDayIsMadeUpAfterAVideo) {
  setDay(0);
  open()->Sign(1);
  closeAndWait();
  setDay(2);
  game::SignPanel* sign = open();
  EXPECT_EQ(sign->diffDay, 2);
  sign->Sign(3);
  // Day n pays 200 * n: 200 for day 1 and 600 for day 3. Day 2 was skipped, so its record is still
  // 1.
  EXPECT_EQ(economy().Coins(), 200 + 600);
  EXPECT_EQ(prefs().getInt("CheckInRecord1"), 1);
  sign->BuSign(2);
  answerVideo(true);
  EXPECT_EQ(economy().Coins(), 200 + 600 + 400);
  EXPECT_EQ(prefs().getInt("CheckInRecord1"), 2);
  // Three days have been paid, yet the count is 2: a day made up by video does not add to it.
  EXPECT_EQ(prefs().getInt(keys::kCheckDayCount), 2);
}

TEST_F(SignIn, SevenSignInsResetEveryDayToMarked) {
  setDay(0);
  // The finished week is written straight into the store, with seven sign-ins and each record at
  // 2. Opening the panel is then enough to start a new round, without a call to Sign.
  prefs().setInt(keys::kCheckDayCount, 7);
  prefs().setString(keys::kCheckDay, "2024-03-04");
  for (int day = 0; day < game::SignPanel::kDays; ++day) prefs().setInt(keys::numbered(keys::kCheckInRecord, day), 2);
  open();
  for (int day = 0; day < game::SignPanel::kDays; ++day)
    EXPECT_EQ(prefs().getInt(keys::numbered(keys::kCheckInRecord, day)), 1) << day;
}

}  // namespace
