/*
 * Looks at one beacon from three camera positions and checks how it is drawn from each. Within
 * reach it stays at home at full scale; farther away it is moved along the sight line to the
 * distance reach and shrunk by reach / away, so that it covers the same part of the view.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/stage/DistantBeacon.h"
#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

TEST(DistantBeacon, StandsWhereItIsNearbyAndIsDrawnNearerAndSmallerOnTheSameSightLineFarAway) {
  th::testing::TestWorld tw{{.render = true}};
  th::GameObject& eye = tw->createObject("Main Camera");
  eye.setTag("MainCamera");
  th::Camera& camera = eye.addComponent<th::Camera>();
  camera.setFarClipPlane(35);
  th::GameObject& beacon = tw->createObject("BeaconSight");
  const th::Vector3 home{60, 0, 160};
  beacon.transform().setPosition(home);
  beacon.addComponent<DistantBeacon>();
  const float reach = 35 * DistantBeacon().Reach;
  struct Case {
    // The three cameras stand about 10, 171 and 172 units from home.
    th::Vector3 camera;
  } cases[] = {{{60, 2, 150}}, {{0, 2, 0}}, {{-40, 5, 300}}};
  for (const Case& c : cases) {
    eye.transform().setPosition(c.camera);
    tw.frames(1);
    const float away = th::Vector3::distance(c.camera, home);
    const th::Vector3 drawn = beacon.transform().position();
    if (away <= reach) {
      EXPECT_LT(th::Vector3::distance(drawn, home), 1e-3f);
      EXPECT_FLOAT_EQ(beacon.transform().localScale().x, 1);
      continue;
    }
    EXPECT_NEAR(th::Vector3::distance(c.camera, drawn), reach, 1e-2f) << "inside the far plane";
    const th::Vector3 toDrawn = (drawn - c.camera).normalized(), toHome = (home - c.camera).normalized();
    // Both vectors have length one, so a dot product above 0.9999 means they differ by less than
    // about 0.8 degrees.
    EXPECT_GT(th::Vector3::dot(toDrawn, toHome), 0.9999f) << "on the line to where it stands";
    EXPECT_NEAR(beacon.transform().localScale().y, reach / away, 1e-4f) << "as big as the real one looks";
  }
}

}  // namespace
}  // namespace game::testing
