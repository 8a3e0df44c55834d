/*
 * Tests the scenery components: snow cover rising with time, objects scaled by a random amount,
 * birds circling a point, and a canvas scaler set from the screen's shape. Each test builds a
 * small world and runs frames in it; where it changes a component's fields, it does so after
 * adding the component and before the first frame, so the settings have to be read at start and
 * not on adding. Random results are checked against the values the component reports and the range
 * they must stay in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/terrain/CoverAPI.h"
#include "game/terrain/RandomScale.h"
#include "game/terrain/Scaler.h"
#include "game/terrain/float_control.h"
#include "tests/support/TestWorld.h"

namespace {

using th::Vector3;

constexpr float kDt = th::testing::TestWorld::kFrame;

TEST(CoverAPI, SnowRisesTo20OverCoverTimeAndStops) {
  th::testing::TestWorld tw;
  auto cover = [&](bool autoStart) -> std::pair<game::CoverAPI*, th::MeshRenderer*> {
    th::GameObject& ground = tw->createObject("Ground");
    auto* renderer = &ground.addComponent<th::MeshRenderer>(th::Mesh::cylinder(), std::make_shared<th::Material>());
    auto* c = &ground.addComponent<game::CoverAPI>();
    c->autoStart = autoStart;
    return {c, renderer};
  };
  auto [snow, snowRenderer] = cover(true);
  auto [bare, bareRenderer] = cover(false);
  auto amount = [](th::MeshRenderer* r) { return r->material().getFloat(th::props::kSnowAmount); };

  tw.gameSeconds(2.5);
  // The cover climbs 20 in 5 s, or 4 a second, so it stands at 10 after 2.5 s; the tolerance is
  // the rise of two frames.
  EXPECT_NEAR(amount(snowRenderer), 10, 20 * 2 * kDt / 5);
  EXPECT_TRUE(snow->startCover);
  tw.gameSeconds(2.5);
  EXPECT_NEAR(amount(snowRenderer), 20, 20 * 2 * kDt / 5);
  // Two frames more carry the cover past its end time, so the component has had its chance to stop
  // and clear startCover.
  tw.frames(2);
  EXPECT_FALSE(snow->startCover);
  EXPECT_LE(amount(snowRenderer), 20);
  EXPECT_EQ(amount(bareRenderer), 0);
  EXPECT_FALSE(bare->startCover);

  bare->SetSnow(7);
  bare->SetColor(1, 0.5f, 0.25f, 1);
  EXPECT_EQ(amount(bareRenderer), 7);
  EXPECT_EQ(bareRenderer->material().getColor(th::props::kSnowColor), (th::Color{1, 0.5f, 0.25f, 1}));
}

TEST(RandomScale, ShrinksTheLargestSizeNearTheMapCentre) {
  struct Case {
    float distance, low, high;
  };
  // At 750 the maximum of 10 becomes 10 x 750 / 1500 x 0.5 = 2.5; past 1500 it stays.
  for (Case c : {Case{750, 1, 2.5f}, Case{3000, 1, 10}}) {
    SCOPED_TRACE(c.distance);
    th::testing::TestWorld tw;
    std::vector<game::RandomScale*> items;
    for (int i = 0; i < 60; ++i) {
      th::GameObject& tree = tw->createObject("Tree");
      const float a = 0.1f * static_cast<float>(i);
      tree.transform().setPosition({c.distance * std::cos(a), 0, c.distance * std::sin(a)});
      items.push_back(&tree.addComponent<game::RandomScale>());
    }
    tw.frames(1);
    float smallest = c.high, largest = c.low;
    for (game::RandomScale* r : items) {
      EXPECT_NEAR(r->cDistance, c.distance, 1e-2f);
      const Vector3 s = r->transform().localScale();
      EXPECT_EQ(s, (Vector3{r->rScale, r->rScale, r->rScale}));
      EXPECT_GE(r->rScale, c.low - 1e-4f);
      EXPECT_LE(r->rScale, c.high + 1e-4f);
      smallest = std::min(smallest, r->rScale);
      largest = std::max(largest, r->rScale);
    }
    const float spread = c.high - c.low;
    // The extremes of 60 draws must come within a fifth of the spread from each end: below 1.3 and
    // above 2.2 for the range 1 to 2.5.
    EXPECT_LT(smallest, c.low + 0.2f * spread);
    EXPECT_GT(largest, c.high - 0.2f * spread);
  }
}

float yawAbout(Vector3 p) { return std::atan2(p.z, p.x) * th::mathf::Rad2Deg; }

TEST(float_control, CirclesAt360OverRadiusOverSpeedDegreesPerSecond) {
  th::testing::TestWorld tw;
  th::GameObject& centre = tw->createObject("Centre");
  centre.transform().setPosition({10, 0, -5});
  th::GameObject& bird = tw->createObject("Bird");
  bird.transform().setPosition({110, 20, -5});
  bird.transform().setEulerAngles({0, 30, 0});
  auto& f = bird.addComponent<game::float_control>();
  f.RotationCentre = centre;
  // Equal ends pin the random speed to 2, which gives 360 / 100 x 2 = 7.2 degrees a second; the 20
  // m of height doesn't count in the radius of 100.
  f.sRange = {2, 2};
  tw.frames(1, kDt);
  EXPECT_NEAR(f.OrbRadious, 100, 1e-3f);
  EXPECT_NEAR(f.RotationAngle, 7.2f * f.rDirection, 1e-4f);
  EXPECT_LE(f.hRFrequency, 2 * 0.5f);

  const Vector3 c = centre.transform().position();
  float turned = 0, last = yawAbout(bird.transform().position() - c);
  for (int i = 0; i < 120; ++i) {
    tw.frames(1, kDt);
    const Vector3 p = bird.transform().position();
    const float now = yawAbout(p - c);
    // The angle jumps from 180 to -180, so the wrapped difference is summed and not the raw one.
    turned += th::mathf::deltaAngle(last, now);
    last = now;
    ASSERT_NEAR(std::hypot(p.x - c.x, p.z - c.z), 100, 1e-2f);
    // Height depends on the world's clock and not on the bird's starting height of 20, so it can
    // be worked out afresh each frame.
    const float expectedHeight =
        std::sin(static_cast<float>(tw->time().time) * f.hRFrequency + f.phaseShift) * f.hRRange + f.hROffset;
    ASSERT_NEAR(p.y, expectedHeight, 1e-2f);
  }
  EXPECT_NEAR(std::fabs(turned), 2 * 7.2f, 0.05f);
  EXPECT_NEAR(bird.transform().eulerAngles().y, 30, 1e-2f);
}

TEST(float_control, AReversedRangeIsLoggedAndClosedToItsUpperValue) {
  struct Case {
    const char* name;
    th::Vector2 game::float_control::*range;
  };
  for (Case c : {Case{"sRange", &game::float_control::sRange}, Case{"hRange", &game::float_control::hRange},
                 Case{"hOffset", &game::float_control::hOffset},
                 Case{"hFrequencyRange", &game::float_control::hFrequencyRange}}) {
    SCOPED_TRACE(c.name);
    th::testing::TestWorld tw;
    th::GameObject& bird = tw->createObject("Bird");
    bird.transform().setPosition({50, 0, 0});
    auto& f = bird.addComponent<game::float_control>();
    // With x above y, both ends become 3, the y value, and a single message is logged.
    f.*c.range = {9, 3};
    tw.frames(1);
    EXPECT_EQ(f.*c.range, (th::Vector2{3, 3}));
    EXPECT_EQ(tw->log().count(std::string(c.name) + " - x must be lower than y"), 1);
  }
}

TEST(Scaler, MatchesHeightFromTwiceAsWideByWholeNumberRatio) {
  struct Case {
    int width, height;
    float match;
  };
  for (Case c : {Case{1920, 1080, 0}, Case{2340, 1080, 1}, Case{2160, 1080, 1}, Case{2159, 1080, 0},
                 Case{1080, 2340, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    th::testing::TestWorld tw;
    tw->system<th::Platform>().setScreenSize(c.width, c.height);
    th::GameObject& canvas = tw->createObject("Canvas");
    auto& scaler = canvas.addComponent<th::CanvasScaler>();
    // Starts at neither 0 nor 1, so either expected result proves that the component wrote it.
    scaler.matchWidthOrHeight = 0.5f;
    canvas.addComponent<game::Scaler>();
    tw.frames(1);
    // Whole-number division decides: 2160 / 1080 is 2 and matches height, while 2159 / 1080 is 1
    // and 1080 / 2340 is 0, so both match width.
    EXPECT_EQ(scaler.matchWidthOrHeight, c.match);
  }
}

TEST(Scaler, WithoutACanvasScalerLogsAndLeavesTheSceneAlone) {
  th::testing::TestWorld tw;
  tw->createObject("Panel").addComponent<game::Scaler>();
  tw.frames(2);
  EXPECT_EQ(tw->log().count("has no canvas scaler"), 1);
}

}  // namespace
