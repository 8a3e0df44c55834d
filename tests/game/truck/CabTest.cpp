/*
 * Puts the cab's dashboard and drive selector on a simulated truck, changes levers, pedals, heat
 * or the slider, and checks the texts, colours, bars and needles that follow. Slider changes reach
 * the selector at once through a listener, while the dashboard picks up the truck's state during a
 * frame, so most tests step one before reading. Further tests cover scale pulses, which need only
 * an object and time, and the wind and exhaust formulas, which need no world.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/truck/Ambience.h"
#include "game/truck/Needles.h"
#include "game/truck/Pulse.h"
#include "game/truck/RPMCanvas.h"
#include "game/truck/WheelSelector.h"
#include "tests/game/truck/TruckFixture.h"

namespace game::testing {
namespace {

/// The cab's UI on a truck: the dashboard under the truck and the drive selector on "TorqShift".
class Cab : public TruckWorld {
protected:
  // Ground and truck come first, because the dashboard hangs under the truck's root. The frames at
  // the end let the components start: they create their own texts and make the first automatic
  // drive pick, which the tests take for granted.
  void build(bool extraAxle) {
    ground();
    TruckDef def;
    def.extraRearAxle = extraAxle;
    truck(def);
    th::GameObject& selectorObject = tw->createObject("TorqShift");
    selectorSlider = &selectorObject.addComponent<th::Slider>();
    selector = &selectorObject.addComponent<WheelSelector>();
    selector->mys = th::Ref<th::Slider>(*selectorSlider);
    // The listener captures a reference that can turn empty, not a raw pointer, so a slider that
    // outlives the selector does nothing when moved.
    th::Ref<WheelSelector> ref(*selector);
    selectorSlider->onValueChanged.addListener([ref](float) {
      if (ref) ref->WheelPick();
    });

    th::GameObject& dash = tw->createObject("Dashboard", &built.root->transform());
    th::GameObject& speedObject = tw->createObject("Speed", &dash.transform());
    speed = &speedObject.addComponent<th::Text>();
    heatBar = &tw->createObject("HeatBar", &dash.transform()).addComponent<th::Image>();
    dashboard = &dash.addComponent<RPMCanvas>();
    dashboard->speed = th::Ref<th::Text>(*speed);
    dashboard->Heat = th::Ref<th::Image>(*heatBar);
    tw.frames(2);
  }

  // Both helpers read a text that the dashboard creates itself, so they work only after build has
  // run its frames.
  std::string trend() { return dashboard->headMultipler->text; }
  th::Color trendColor() { return dashboard->headMultipler->color; }

  // These stay null until build sets them and point at components that live in the test world; the
  // fixture does not own them.
  th::Slider* selectorSlider = nullptr;
  WheelSelector* selector = nullptr;
  RPMCanvas* dashboard = nullptr;
  th::Text* speed = nullptr;
  th::Image* heatBar = nullptr;
};

TEST_F(Cab, DashboardBuildsItsElementsAndHandsThemOver) {
  build(false);
  // The assertions on the references stop the test before an element that was not created is used.
  ASSERT_TRUE(dashboard->headMultipler);
  EXPECT_EQ(dashboard->headMultipler->fontSize, 140);
  EXPECT_EQ(dashboard->headMultipler->transform().localPosition(), (th::Vector3{61, -510, 0}));
  ASSERT_TRUE(car().dangerText);
  EXPECT_EQ(car().dangerText->color, th::Color::red());
  EXPECT_EQ(car().dangerText->fontSize, 200);
  EXPECT_NE(car().dangerText->gameObject().getComponent<buttondikkat>(), nullptr);
  EXPECT_NEAR(car().dangerText->transform().localEulerAngles().z, 40, 1e-3f);
  ASSERT_TRUE(selector->ckct);
  EXPECT_EQ(selector->ckct->text, "2x4");
  EXPECT_EQ(dashboard->temper->transform().localScale().x, 2.737487f);
  EXPECT_NE(dashboard->fano->getComponent<UIFan>(), nullptr);
}

TEST_F(Cab, TrendTextFollowsLeverModeAndThrottle) {
  build(false);
  // In park, full throttle still cools: the text shows a falling trend in green, and the fan
  // object is active.
  car().GearKnob(TRK_CarControllerV3::kLeverPark);
  car().gasInput = 1;
  tw.frames(1);
  EXPECT_EQ(trend(), "- 5");
  EXPECT_EQ(trendColor(), th::Color::green());
  EXPECT_TRUE(dashboard->fano->activeSelf());

  car().GearKnob(TRK_CarControllerV3::kLeverDrive);
  // With the lever in drive, the number depends on drive mode and throttle. At full throttle it is
  // 4.0 in 4x and 1.0 in 2x.
  car().ChangeWheel(TRK_CarControllerV3::kDrive4x);
  tw.frames(1);
  EXPECT_EQ(trend(), "+4.0");
  EXPECT_EQ(trendColor(), th::Color::red());
  EXPECT_EQ(dashboard->temper->color, th::Color::red());
  EXPECT_FALSE(dashboard->fano->activeSelf());

  car().ChangeWheel(0);
  tw.frames(1);
  EXPECT_EQ(trend(), "+1.0");
  EXPECT_EQ(trendColor(), th::Color::white());
  car().gasInput = 0.5f;
  tw.frames(1);
  // Half throttle in 2x halves the 1.0, and the text drops the leading zero.
  EXPECT_EQ(trend(), "+.5");
}

TEST_F(Cab, BarsAndSpeedNumber) {
  build(false);
  // The exact bar values below need the heat to stay as set through a frame, so the engine is
  // stopped first.
  car().KillEngine();
  car().EngineHeat = 250;
  tw.frames(1);
  // A full bar stands for a heat of 500, so 250 fills half. The 800 set next would give 1.6 and
  // must stop at 1.
  EXPECT_FLOAT_EQ(heatBar->fillAmount(), 0.5f);
  car().EngineHeat = 800;
  tw.frames(1);
  EXPECT_FLOAT_EQ(heatBar->fillAmount(), 1.0f);
  // The cast cuts off the fraction: a speed of 12.9 is shown as 12.
  EXPECT_EQ(speed->text, std::to_string(static_cast<int>(car().speed)));
}

struct FormulaCase {
  bool extraAxle;
  const char* twoBy;
  const char* fourBy;
};

// Cab already brings in the test base class, so the parameter comes from the interface class,
// which adds no second base.
class Formulas : public Cab, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(Formulas, ShowWheelCountsInTheModeColour) {
  const FormulaCase c = GetParam();
  build(c.extraAxle);
  EXPECT_EQ(selector->ckct->text, c.twoBy);
  EXPECT_EQ(selector->ckct->color, (th::Color{0, 1, 0, 0.5f}));
  // No frame is run between this and the checks, because the change calls WheelPick directly.
  selectorSlider->setValue(1);
  EXPECT_EQ(selector->ckct->text, c.fourBy);
  EXPECT_EQ(selector->ckct->color, (th::Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(car().fourByFour());
}

INSTANTIATE_TEST_SUITE_P(Trucks, Formulas,
                         ::testing::Values(FormulaCase{false, "2x4", "4x4"}, FormulaCase{true, "2x6", "6x6"}));

TEST_F(Cab, FirstAutomaticPickMakesNoAdRequestLaterPicksDo) {
  build(false);
  // The first pick happened inside build. It stored the wheel choice and set the heater, but must
  // not have asked the host for an ad.
  EXPECT_EQ(prefs().getInt("StartWheel"), 1);
  EXPECT_EQ(tw.host().count("ADShowNative"), 0);
  EXPECT_EQ(car().Heater, TRK_CarControllerV3::kHeater2x) << "the first pick applied the selector";
  selectorSlider->setValue(1);
  auto calls = tw.host().callsTo("ADShowNative");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, std::vector<std::string>{"109"});
  EXPECT_EQ(car().Heater, TRK_CarControllerV3::kHeater4x);
}

TEST_F(Cab, TutorialHintClosesOnTheFirstPick) {
  // The hint exists before the selector starts. The selector here has neither slider nor
  // dashboard, so its first pick also has to work without them.
  th::GameObject& hint = tw->createObject("tutotorqanlat");
  ground();
  truck();
  th::GameObject& o = tw->createObject("TorqShift");
  auto& s = o.addComponent<WheelSelector>();
  s.Tutorial = true;
  tw.frames(1);
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_FALSE(s.Tutorial);
}

TEST_F(Cab, NeedlesReadTheirRootsTruckOrTheOneTheyWereGiven) {
  build(false);
  // This gauge is given no truck and has to find the one above it, while the screen gauge has no
  // parent and depends on the reference set below.
  th::GameObject& cabGauge = tw->createObject("RpmNeedle", &built.root->transform());
  auto& inCab = cabGauge.addComponent<Needles>();
  th::GameObject& screen = tw->createObject("ScreenGauge");
  auto& onScreen = screen.addComponent<Needles>();
  onScreen.myc = th::Ref<TRK_CarControllerV3>(car());
  for (Needles* n : {&inCab, &onScreen}) {
    n->Heat = true;
    n->MaxAngle = 100;
  }
  car().EngineHeat = 250;
  tw.frames(2);
  // A heat of 250 is half of 500, and half of the 100 degree range is 50. The current heat is used
  // because it has changed during the frames.
  const float expected = car().EngineHeat / 500 * 100;  // heat falls a little in park meanwhile
  // Keeps the comparison meaningful: near zero, a needle that never moved would pass too.
  ASSERT_GT(expected, 40);
  EXPECT_NEAR(cabGauge.transform().localEulerAngles().z, expected, 0.5f);
  EXPECT_NEAR(screen.transform().localEulerAngles().z, expected, 0.5f) << "a screen gauge has no truck above it";
}

TEST_F(TruckWorld, ShortPulseReArmedReturnsExactlyToItsStartingScale) {
  th::GameObject& o = tw->createObject("Value");
  const th::Vector3 start{2, 1.5f, 1};
  o.transform().setLocalScale(start);
  auto& pulse = o.addComponent<dikkatGecici>();
  th::Ref<dikkatGecici> alive(pulse);
  tw.frames(1);
  EXPECT_FLOAT_EQ(pulse.timer, 0.5f - th::testing::TestWorld::kFrame);
  tw.gameSeconds(0.3);
  // About 0.18 s of the first half second is left here. Setting the timer anew must extend the
  // pulse without taking the enlarged scale as its new start.
  pulse.timer = 1;
  tw.gameSeconds(0.9);
  ASSERT_TRUE(alive) << "re-armed, it pulses for a second more";
  EXPECT_NE(o.transform().localScale(), start);
  // In total 1.1 s have passed since re-arming, so the component has removed itself. The scale is
  // compared exactly, which small errors left over from the swinging would not pass.
  tw.gameSeconds(0.2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(o.transform().localScale(), start);
}

TEST_F(TruckWorld, ContinuousPulseSwingsUpFromItsStartingScale) {
  th::GameObject& o = tw->createObject("Warning");
  o.transform().setLocalScale({2, 2, 2});
  o.addComponent<buttondikkat>();
  // The starting values lie outside the expected range, so the first sample replaces both.
  float biggest = 0, smallest = 10;
  for (int i = 0; i < 120; ++i) {
    tw.frames(1);
    biggest = std::max(biggest, o.transform().localScale().x);
    smallest = std::min(smallest, o.transform().localScale().x);
  }
  // The swing goes one way: up by 0.6 from the starting 2, never below it.
  EXPECT_GE(smallest, 2.0f);
  EXPECT_NEAR(biggest, 2.6f, 0.05f);
}

TEST(Ambience, WindVolumeRisesWithHeight) {
  EXPECT_EQ(WindSounder::volumeAt(20), 0);
  EXPECT_EQ(WindSounder::volumeAt(30), 0);
  // Between 30 and 45 the volume rises in a straight line, so 7.5 of 15 gives one half; outside
  // that range it stays at 0 or 1.
  EXPECT_FLOAT_EQ(WindSounder::volumeAt(37.5f), 0.5f);
  EXPECT_EQ(WindSounder::volumeAt(45), 1);
  EXPECT_EQ(WindSounder::volumeAt(80), 1);
}

TEST(Ambience, ExhaustThickensWithRevsOnlyInFirstGear) {
  // Gear index 0 is first gear. There 4000 revs add 40 to the base rate of 5; in the higher gear
  // tested the same revs add nothing.
  EXPECT_FLOAT_EQ(Exhaust::rateFor(0, 4000), 45);
  EXPECT_FLOAT_EQ(Exhaust::rateFor(0, 0), 5);
  EXPECT_FLOAT_EQ(Exhaust::rateFor(2, 4000), 5);
}

}  // namespace
}  // namespace game::testing
