/*
 * Drives the nine-box draw, the lucky bag and its rain, the three shops and the reward panels
 * through their buttons in a simulated world. A press changes a panel, the stored prefs or the
 * coin balance, or sends a request to the host, and the tests read the result from those places.
 * Where a video stands between press and reward, the request is counted first and then settled
 * with answerVideo. Panels need frames to start and real time to fade out, so the helpers below
 * put those waits around showing and hiding.
 */
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/common/PrefKeys.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/GirdPanel.h"
#include "game/shell/LuckyBagPanels.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/ShopPanel.h"
#include "game/shell/SkinShopPanel.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shelltest::ShellFixture;
namespace keys = game::keys;

class Shell : public ShellFixture {
protected:
  game::BrawnManager& economy() { return game::BrawnManager::instance(*world); }
  template <class P>
  P* open() {
    // The two frames let the new panel do its first-frame set-up before a test reads its buttons
    // or lists.
    P* panel = ui().ShowPanel<P>();
    world.frames(2);
    return panel;
  }
  template <class P>
  void closeAndWait() {
    // Hiding starts a fade-out, and the panel stays registered until that ends. Without the wait,
    // the next open would hand back the fading panel instead of building a new one.
    ui().HidePanel<P>();
    world.realSeconds(1.5);
  }
  // The reference is checked first, so a button that is missing counts as not shown instead of
  // being dereferenced.
  static bool shown(const th::Ref<th::Button>& button) { return button && button->gameObject().activeSelf(); }
};

TEST_F(Shell, NineBoxWithEveryCellOpenedOnlyAlerts) {
  // Every cell is stored as opened before the panel exists, so its list of cells still to draw
  // starts out empty.
  for (int cell = 0; cell < game::GirdPanel::kCells; ++cell) prefs().setInt(keys::numbered(keys::kGirdBox, cell), 1);
  auto* gird = open<game::GirdPanel>();
  EXPECT_TRUE(gird->dwIds.empty());
  gird->DrawBox();
  world.frames(2);
  EXPECT_EQ(calls("ADShowAlert", "Congratulations on receiving all the Nine Palaces rewards!"), 1);
  // The refused draw leaves no trace apart from the alert: it is not counted, shows no prize panel
  // and pays no coins.
  EXPECT_EQ(gird->drawCount, 0);
  EXPECT_EQ(ui().GetPanel<game::TipsPanel>(), nullptr);
  EXPECT_EQ(economy().Coins(), 0);
}

TEST_F(Shell, NineBoxOffersOnlyTheVideoAfterTwoFreeDrawsAndOnTheNextOpening) {
  auto* gird = open<game::GirdPanel>();
  ASSERT_TRUE(shown(gird->freeBtn));
  EXPECT_FALSE(shown(gird->openBtn));
  for (int draw = 0; draw < 2; ++draw) ASSERT_TRUE(gird->freeBtn->press()) << draw;
  // Each draw takes one id out of the list: nine less the two free draws leaves 7, and the video
  // draw at the end leaves 6.
  EXPECT_EQ(gird->dwIds.size(), 7u);
  EXPECT_TRUE(shown(gird->openBtn));
  EXPECT_FALSE(shown(gird->freeBtn));
  int opened = 0;
  // An opened cell is stored as 1 and an untouched one reads as 0, so the sum is the number of
  // cells opened.
  for (int cell = 0; cell < game::GirdPanel::kCells; ++cell) opened += prefs().getInt(keys::numbered(keys::kGirdBox, cell));
  EXPECT_EQ(opened, 2);

  // The first panel has to be gone before the next opening. The new one then depends on what
  // outlives a panel, which shows that closing and reopening does not hand out the free draws
  // again.
  closeAndWait<game::GirdPanel>();
  ui().HidePanel<game::TipsPanel>();
  world.realSeconds(1.5);
  gird = open<game::GirdPanel>();
  EXPECT_TRUE(shown(gird->openBtn));
  EXPECT_FALSE(shown(gird->freeBtn));
  ASSERT_TRUE(gird->openBtn->press());
  // The press sends the request; the cell is drawn once the video has been answered with success.
  EXPECT_EQ(calls("TestADShowVideo", "GirdDraw"), 1);
  answerVideo(true);
  EXPECT_EQ(gird->dwIds.size(), 6u);
}

TEST_F(Shell, LuckyBagTappedSlowerThanOncePerSecondNeverFills) {
  auto* bag = open<game::FDPanel>();
  ASSERT_NE(bag, nullptr);
  // With a limit of 3, ten taps are more than three times what the bag needs, so it must be the
  // pace that keeps it from filling.
  bag->btnMax = 3;
  for (int tap = 0; tap < 10; ++tap) {
    ASSERT_TRUE(bag->openBtn->press()) << tap;
    world.realSeconds(1.1);
  }
  EXPECT_LT(bag->btnNum, 1.0f);
  EXPECT_EQ(world.host().count("ADShowVideo"), 0);
  EXPECT_EQ(ui().GetPanel<game::FDPanel>(), bag);

  // No time passes between these taps, so nothing drains away and three of them reach the limit of
  // 3.
  for (int tap = 0; tap < bag->btnMax; ++tap) bag->openBtn->press();
  EXPECT_EQ(calls("ADShowVideo", "Random props"), 1) << "quick taps do fill it";
}

class RainEnd : public Shell, public ::testing::WithParamInterface<float> {};

TEST_P(RainEnd, TheLuckyBagRainEndsByItsCountdownWithNoBagLeft) {
  // The parameter is a frame rate. At 15 a step lasts about 67 ms, at 144 about 7 ms, so the end
  // of the countdown falls at a different point within a frame.
  const float frame = 1.0f / GetParam();
  ui().ShowPanel<game::FDYPanel>();
  world.frames(2, frame);
  auto* rain = ui().GetPanel<game::FDYPanel>();
  ASSERT_NE(rain, nullptr);
  ASSERT_TRUE(rain->openBtn->press());
  ASSERT_TRUE(rain->rainAnime);
  // The last bag is made in the frame in which the countdown ends the rain.
  world.realSeconds(rain->rainAnime->time + 1.0, frame);
  world.frames(3, frame);
  EXPECT_TRUE(world->log().contains("红包雨结束"));
  EXPECT_EQ(ui().GetPanel<game::FDYPanel>(), nullptr);
  // A bag created in the closing frame and left behind would be found here by its clone name.
  EXPECT_EQ(world->find("FDBtn(Clone)"), nullptr);
  EXPECT_EQ(world.host().count("ADShowVideo"), 0);
}

// The player sees the catch count up to what the video needs, on bags drawn from real pictures.
TEST_F(Shell, TheLuckyBagRainCountsEachCaughtBagUpToTheVideo) {
  auto* rain = open<game::FDYPanel>();
  ASSERT_NE(rain, nullptr);
  ASSERT_TRUE(rain->caughtText);
  // Taken from the panel, so the expected texts and the number of catches follow its own limit.
  // With a limit of 10, caught(3) is "3 / 10".
  const int needed = rain->btnMax;
  const auto caught = [needed](int n) { return std::to_string(n) + " / " + std::to_string(needed); };
  EXPECT_EQ(rain->caughtText->text, caught(0));
  ASSERT_TRUE(rain->openBtn->press());
  th::TextureLibrary pictures(th::TextureLibrary::defaultFolder(), world->log());
  for (int n = 1; n <= needed; ++n) {
    th::GameObject* bag = nullptr;
    // Bags fall at intervals, so up to 120 frames are stepped until one exists; the assertion
    // below reports a rain that has dried up.
    for (int frame = 0; frame < 120 && !bag; ++frame) {
      world.frames(1);
      bag = world->find("FDBtn(Clone)");
    }
    ASSERT_NE(bag, nullptr) << "no bag fell before catch " << n;
    EXPECT_NE(pictures.get(bag->getComponent<th::Image>()->sprite), nullptr);
    ASSERT_TRUE(bag->getComponent<th::Button>()->press());
    world.frames(1);
    // The text is not read after the last catch, because that one asks for the video instead of
    // counting on.
    if (n < needed) {
      EXPECT_EQ(rain->caughtText->text, caught(n));
    }
  }
  EXPECT_EQ(world.host().count("ADShowVideo"), 1) << "the last bag asks for the video";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RainEnd, ::testing::Values(15.0f, 30.0f, 60.0f, 144.0f));

TEST_F(Shell, SkinShopFirstOpeningGivesSkinZeroAndBuyingOwnsWithoutChoosing) {
  auto* shop = open<game::SkinShopPanel>();
  ASSERT_GE(shop->skinItems.size(), 2u);
  EXPECT_EQ(prefs().getInt(keys::numbered(keys::kPelkoItemSkin, 0)), game::kItemInUse);
  // The fallback of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(prefs().getInt(keys::kCurrentPelkoSkinNum, -1), 0);
  const game::SkinItem& first = *shop->skinItems[0];
  const game::SkinItem& second = *shop->skinItems[1];
  EXPECT_TRUE(shown(first.UsedBtn));
  EXPECT_TRUE(second.priceObj->activeSelf());
  EXPECT_TRUE(shown(second.buyBtn));
  EXPECT_EQ(second.priceText->text, "X" + std::to_string(second.price));

  // One coin short: the purchase is refused, the balance stays whole, the item stays locked and
  // the panel for getting coins opens.
  economy().setCoins(second.price - 1);
  shop->Buy(1);
  world.frames(1);
  EXPECT_NE(ui().GetPanel<game::GetCoinsPanel>(), nullptr);
  EXPECT_EQ(economy().Coins(), second.price - 1);
  EXPECT_EQ(prefs().getInt(keys::numbered(keys::kPelkoItemSkin, 1)), game::kItemLocked);

  // Five coins above the price leaves exactly 5. The item becomes owned, while skin 0 remains the
  // current one until the player chooses another.
  economy().setCoins(second.price + 5);
  shop->Buy(1);
  EXPECT_EQ(economy().Coins(), 5);
  EXPECT_EQ(prefs().getInt(keys::numbered(keys::kPelkoItemSkin, 1)), game::kItemOwned);
  EXPECT_EQ(prefs().getInt(keys::kCurrentPelkoSkinNum), 0);
  EXPECT_TRUE(shown(second.UseBtn));
  EXPECT_TRUE(shown(first.UsedBtn));
  EXPECT_EQ(shop->coins->text, "5");
}

TEST_F(Shell, TwoTabShopBuysAndUsesAWearFromItsCellWithoutTouchingTheSkins) {
  auto* shop = open<game::ShopPanel>();
  ASSERT_GE(shop->wearItems.size(), 2u);
  shop->WearBtn->onClick.invoke();
  world.frames(1);
  const game::WearItem& wear = *shop->wearItems[1];
  economy().setCoins(wear.price + 7);
  wear.buyBtn->onClick.invoke();
  EXPECT_EQ(economy().Coins(), 7);
  EXPECT_EQ(prefs().getInt(keys::numbered(keys::kRunItemWear, 1)), game::kItemOwned);
  // Item 1 exists on both tabs under different keys. A purchase stored under the wrong one would
  // show up here as an owned skin.
  EXPECT_EQ(prefs().getInt(keys::numbered(keys::kRunItemSkin, 1)), game::kItemLocked);
  EXPECT_EQ(shop->coins->text, "7");
  EXPECT_TRUE(shown(wear.UseBtn));

  wear.UseBtn->onClick.invoke();
  EXPECT_EQ(prefs().getInt(keys::kCurrentWearNum), 1);
  // Putting on wear 1 moves wear 0 from in use back to owned, so two wears are not in use
  // together.
  EXPECT_EQ(prefs().getInt(keys::numbered(keys::kRunItemWear, 0)), game::kItemOwned);
  EXPECT_EQ(prefs().getInt(keys::kCurrentSkinNum), 0);
  EXPECT_TRUE(shown(wear.UsedBtn));
}

TEST_F(Shell, VideoSkinShopAskedTwiceWhileItsDialogIsOpenStillRequestsOneVideoForTheLastItem) {
  auto* shop = open<game::UnlockSkinShopPanel>();
  ASSERT_GE(shop->skinItems.size(), 3u);
  const auto state = [&](int id) { return prefs().getInt(keys::numbered(shop->SaveSkinName, id)); };
  shop->skinItems[1]->unlockBtn->press();
  world.frames(2);
  // The dialog from the first press is still open and is reused. Its button must be bound to the
  // new item in place of the old one; adding a second binding would send two requests on one
  // press.
  shop->skinItems[2]->unlockBtn->press();
  world.frames(2);
  auto* confirm = ui().GetPanel<game::UnlockPanel>();
  ASSERT_NE(confirm, nullptr);
  confirm->unLockBtn->press();
  EXPECT_EQ(calls("TestADShowVideo", "unlockSkin"), 1) << "one press, one video";
  answerVideo(true);
  EXPECT_EQ(state(1), game::kItemLocked);
  EXPECT_EQ(state(2), game::kItemOwned);
  EXPECT_TRUE(shown(shop->skinItems[2]->unlockedBtn));

  // A dialog opened afresh after the first one closed is bound again.
  world.realSeconds(1.5);
  ASSERT_EQ(ui().GetPanel<game::UnlockPanel>(), nullptr);
  shop->skinItems[1]->unlockBtn->press();
  world.frames(2);
  // The dialog is looked up again because the one behind `confirm` has been destroyed.
  ui().GetPanel<game::UnlockPanel>()->unLockBtn->press();
  // The count runs from the start of the test: one request from the first dialog and one from this
  // one.
  EXPECT_EQ(calls("TestADShowVideo", "unlockSkin"), 2);
}

TEST_F(Shell, CoinsVideoPaysFiveHundredAndStaminaVideoFailureChangesNothing) {
  auto* coins = open<game::GetCoinsPanel>();
  coins->freeBtn->press();
  EXPECT_EQ(calls("TestADShowVideo", "Coins"), 1);
  answerVideo(true);
  EXPECT_EQ(economy().Coins(), game::GetCoinsPanel::kReward);

  economy().setBrawns(3);
  auto* brawn = open<game::BrawnPanel>();
  brawn->freeBtn->press();
  EXPECT_EQ(calls("TestADShowVideo", "Brawns"), 1);
  // A failed video leaves the stamina at 3 and the panel open, so the player can try again.
  answerVideo(false, "closed");
  EXPECT_EQ(economy().Brawns(), 3);
  EXPECT_EQ(ui().GetPanel<game::BrawnPanel>(), brawn);
}

}  // namespace
