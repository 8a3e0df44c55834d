/*
 * Tests mud in three layers: finding the vertex nearest a point, pressing a mud mesh with a wheel,
 * and the drag, sinking, sound and dirt of a wheel in mud. The index is held to a plain scan;
 * surface and wheel tests build small scenes that own a test world and keep raw pointers into it.
 * Many wheel tests pass speed and ground straight to apply, while the last ones let physics find
 * the ground or the trigger volume. Drag goes onto the one body the wheels share, so it is
 * compared with a value read beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/GroundMaterial.h"
#include "engine/vehicle/testing/TestTruck.h"
#include "game/terrain/VertexEditer.h"
#include "game/terrain/VertexIndex.h"
#include "game/terrain/WaterEffectEngine.h"
#include "game/terrain/WheelMudState.h"
#include "game/terrain/WheelMudder.h"
#include "tests/support/TestWorld.h"

namespace {

using th::Vector3;

// ---- the spatial index against the plain scan ----

struct IndexCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
  // Repeats every third random point straight after itself, so two indices share one position and
  // the distance alone can't decide between them.
  bool duplicates;
};

TEST(VertexIndex, FindsWhatTheScanFinds) {
  const IndexCase cases[] = {
      {"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, false},
      {"moved and turned", {120, -3, 40}, {0, 37, 0}, {1, 1, 1}, false},
      {"tilted and stretched", {5, 2, -8}, {20, 10, 15}, {3, 0.5f, 1.5f}, false},
      {"seam duplicates tie", {0, 0, 0}, {0, 90, 0}, {2, 2, 2}, true},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    th::Random random(7);
    std::vector<Vector3> local;
    for (int i = 0; i < 3000; ++i) {
      local.push_back({random.range(-20.0f, 20.0f), random.range(-0.5f, 0.5f), random.range(-30.0f, 30.0f)});
      if (c.duplicates && i % 3 == 0) local.push_back(local.back());
    }
    // A regular grid too, where equal distances are common.
    for (int x = 0; x < 20; ++x)
      for (int z = 0; z < 20; ++z) local.push_back({static_cast<float>(x), 0, static_cast<float>(z)});
    game::VertexIndex index;
    index.build(local);
    const th::Matrix4 toWorld = th::Matrix4::trs(c.position, th::Quaternion::euler(c.euler), c.scale);
    for (int q = 0; q < 400; ++q) {
      // Inside the surface, on grid points and halfway between them, and far outside it.
      Vector3 at{random.range(-25.0f, 25.0f), random.range(-2.0f, 2.0f), random.range(-35.0f, 35.0f)};
      // Query 5 becomes (5.5, 1, 5), equally far from grid vertices (5, 0, 5) and (6, 0, 5).
      if (q % 4 == 1) at = {static_cast<float>(q % 20) + 0.5f, 1, static_cast<float>(q % 7)};
      if (q % 4 == 2) at = at * 20.0f;
      const Vector3 world = toWorld.multiplyPoint3x4(at);
      // Indices are compared, not distances, so the index must break ties exactly as the scan
      // does.
      ASSERT_EQ(index.nearest(local, toWorld, world), game::nearestVertexScan(local, toWorld, world)) << "query " << q;
    }
  }
}

TEST(VertexIndex, EmptySurfaceHasNoNearestVertex) {
  game::VertexIndex index;
  index.build({});
  EXPECT_EQ(index.nearest({}, th::Matrix4::identity(), {1, 2, 3}), -1);
  EXPECT_EQ(game::nearestVertexScan({}, th::Matrix4::identity(), {1, 2, 3}), -1);
}

// ---- pressing a mud surface ----

struct MudScene {
  explicit MudScene(std::vector<Vector3> points) {
    auto mesh = std::make_shared<th::Mesh>();
    mesh->setVertices(std::move(points));
    th::GameObject& surfaceObject = tw->createObject("Mud");
    surfaceObject.setTag("Wheel");
    renderer = &surfaceObject.addComponent<th::MeshRenderer>(mesh, std::make_shared<th::Material>());
    surface = &surfaceObject.addComponent<game::VertexEditer>();
    wheel = &tw->createObject("Wheel");
    tw.frames(1);
  }
  /// Presses with the wheel centred at `centre` (facing +z), radius metres.
  void press(Vector3 centre, float radius) {
    wheel->transform().setPosition(centre);
    surface->ApplyMud(wheel->transform(), 40, 0.3f, radius);
  }
  float height(int i) const { return renderer->mesh().vertices()[i].y; }

  th::testing::TestWorld tw;
  th::MeshRenderer* renderer = nullptr;
  game::VertexEditer* surface = nullptr;
  th::GameObject* wheel = nullptr;
};

TEST(VertexEditer, SinksTheNearestVertexAndItsSeamTwinAtMostAQuarterMetre) {
  // 0 and 1 are the same point on a seam; 2 is a neighbour behind the wheel.
  MudScene s({{0, 0, 0}, {0, 0, 0}, {0, 0, -0.5f}});
  EXPECT_EQ(s.surface->currentVertex, -1);
  // The wheel's lowest point goes down 0.05 m a step, to -0.05 at step 1 and -0.6 at step 12. From
  // step 5 on it is at or below -0.25, where the vertex has to stop.
  for (int step = 1; step <= 12; ++step) s.press({0, 0.5f - 0.05f * static_cast<float>(step), 0}, 0.5f);
  EXPECT_NEAR(s.height(0), -0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(s.height(0), s.height(1));
  EXPECT_FLOAT_EQ(s.height(2), 0);  // behind the wheel: no bow wave
  // Vertices 0 and 1 tie for nearest, and the later index wins.
  EXPECT_EQ(s.surface->currentVertex, 1);
  EXPECT_NEAR(s.renderer->mesh().bounds().min().y, s.height(0), 1e-5f);
}

TEST(VertexEditer, RaisesABowWaveAheadUntilItStands065AboveItsStart) {
  struct Case {
    float aboveStart;
    bool raised;
  };
  for (Case c : {Case{0, true}, Case{0.6f, true}, Case{0.65f, false}, Case{0.9f, false}}) {
    SCOPED_TRACE(c.aboveStart);
    // 1 is ahead within reach, 2 is ahead beyond reach.
    MudScene s({{0, 0, 0}, {0, c.aboveStart, 0.5f}, {0, 0, 1.6f}});
    s.surface->verticesStart[1] = 0;  // vertex 1 stands aboveStart over the mud it began as
    s.press({0, 0.2f, 0}, 0.4f);
    EXPECT_NEAR(s.height(0), -0.2f, 1e-6f);
    // Distance is taken from vertex 1 at its old height to vertex 0 after it has sunk to -0.2.
    // With aboveStart 0 that is sqrt(0.25 + 0.04) = 0.539, and the new height is (1 - 0.539) x 0.6
    // = 0.277.
    const float d = Vector3::distance({0, c.aboveStart, 0.5f}, {0, -0.2f, 0});
    EXPECT_NEAR(s.height(1), c.raised ? (1 - d) * 0.6f : c.aboveStart, 1e-5f);
    EXPECT_FLOAT_EQ(s.height(2), 0);
  }
}

TEST(VertexEditer, PressesTheVertexNearestTheWheelOnATurnedSurface) {
  std::vector<Vector3> points;
  for (int x = 0; x < 30; ++x)
    for (int z = 0; z < 30; ++z) points.push_back({static_cast<float>(x), 0, static_cast<float>(z)});
  MudScene s(points);
  // The surface moves after its start-up frame, so a press has to use the transform as it is now
  // and not one taken at the start.
  s.renderer->transform().setPosition({10, 1, 10});
  s.renderer->transform().setEulerAngles({0, 90, 0});
  const Vector3 over = s.renderer->transform().transformPoint({7, 0, 12}) + Vector3{0.1f, 0.4f, 0};
  s.press(over, 0.5f);
  // Points were pushed x by x with 30 z values each, so (7, 0, 12) has index 222.
  EXPECT_EQ(s.surface->currentVertex, 7 * 30 + 12);
  EXPECT_LT(s.height(7 * 30 + 12), 0);
}

// ---- the wheel in mud ----

struct WheelScene {
  explicit WheelScene(bool extraAxles = false) : physics(tw->system<th::PhysicsWorld>()) {
    th::GameObject& canvas = tw->createObject("Canvas");
    effect = &canvas.addComponent<game::WaterEffectEngine>();
    th::vehicletest::TestTruckDef def;
    def.extraRearAxles = extraAxles;
    truck = th::vehicletest::buildTestTruck(*tw, def);
    if (extraAxles) {  // a second extra pair: four extra rear wheels
      // Wheels 4 and 5 are added to the two entries the builder made, since the drag test needs a
      // list of four and not four separate wheels.
      for (int i = 0; i < 2; ++i) truck.controller->extraRearWheels.emplace_back(truck.wheels[4 + i]);
    }
    wheel = truck.wheels[2];
    model = &tw->createObject("Tyre", &wheel->transform());
    auto material = std::make_shared<th::Material>(std::string(game::WheelMudState::kBlendShader));
    material->setFloat(th::props::kBlend, game::WheelMudState::kCleanBlend);
    model->addComponent<th::MeshRenderer>(th::Mesh::cylinder(), material);
    mud.begin(*wheel, *wheel, model);
    tw.gameSeconds(0.6);  // the tyre materials are collected after half a second
  }
  float blend() const { return mud.myWheelMats.at(0)->getFloat(th::props::kBlend); }

  // The constructor binds physics from tw, so tw must stay declared before it: members are built
  // in declaration order.
  th::testing::TestWorld tw{{.physics = true}};
  th::PhysicsWorld& physics;
  game::WaterEffectEngine* effect = nullptr;
  th::vehicletest::TestTruck truck;
  th::WheelCollider* wheel = nullptr;
  th::GameObject* model = nullptr;
  game::WheelMudState mud;
};

constexpr float kStep = 0.02f;

/// Steps until `done` or `limit` seconds; returns the seconds taken.
template <class F>
float stepUntil(game::WheelMudState& mud, float rpm, bool mudGround, float limit, F done) {
  float t = 0;
  // The condition is tested before each step, so the result is 0 when it already holds, and a
  // condition never met gives about the limit, which a caller's time check can catch. Time is
  // counted here; the world's clock doesn't move.
  while (!done() && t < limit) {
    mud.apply(kStep, rpm, mudGround);
    t += kStep;
  }
  return t;
}

TEST(WheelMudState, SinksToMudRadiusInStartMinusMudSecondsAt80RpmAndNotAtRest) {
  WheelScene s;
  const float start = s.wheel->radius;
  EXPECT_FLOAT_EQ(s.mud.startRadius, start);
  EXPECT_FLOAT_EQ(s.mud.MudRadius, start / 3.2f);
  s.mud.apply(kStep, 0, true);
  EXPECT_FLOAT_EQ(s.wheel->radius, start);
  // At 80 rpm the radius shrinks by 1 m per second, so the seconds taken equal the metres lost: a
  // 0.48 m wheel would end at 0.15 m after 0.33 s.
  const float took = stepUntil(s.mud, 80, true, 10, [&] { return s.wheel->radius <= s.mud.MudRadius; });
  EXPECT_NEAR(took, start - s.mud.MudRadius, kStep);
  // Out of the mud it comes back up at one metre per second.
  const float back = stepUntil(s.mud, 0, false, 10, [&] { return s.wheel->radius >= start; });
  EXPECT_NEAR(back, start - s.mud.MudRadius, kStep);
}

TEST(WheelMudState, AddsDragPerWheelByExtraWheelCountAndTakesItBackOnLeaving) {
  struct Case {
    bool extraAxles;
    size_t extraWheels;
    float drag;
  };
  // Two extra wheels still give the full 0.32 per wheel, while four lower it to 0.2.
  for (Case c : {Case{false, 0, 0.32f}, Case{true, 2, 0.32f}, Case{true, 4, 0.2f}}) {
    SCOPED_TRACE(c.extraWheels);
    WheelScene s(c.extraAxles);
    if (c.extraWheels == 2) s.truck.controller->extraRearWheels.resize(2);
    ASSERT_EQ(s.truck.controller->extraRearWheels.size(), c.extraWheels);
    const float before = s.truck.body->drag;
    s.mud.apply(kStep, 50, true);
    s.mud.apply(kStep, 50, true);
    EXPECT_TRUE(s.mud.inmud);
    EXPECT_NEAR(s.truck.body->drag, before + c.drag, 1e-6f);
    EXPECT_TRUE(s.effect->Mud);
    EXPECT_TRUE(s.effect->Muddy);
    EXPECT_FLOAT_EQ(s.effect->MudTimer, 5);
    s.mud.apply(kStep, 50, false);
    EXPECT_FALSE(s.mud.inmud);
    EXPECT_NEAR(s.truck.body->drag, before, 1e-6f);
    EXPECT_TRUE(s.effect->Mud);  // the screen effect clears its own flags
  }
}

TEST(WheelMudState, DragOfAWheelThatEnteredBeforeItHadABodyIsAddedOnceAndTakenBackExactly) {
  WheelScene s;
  const float before = s.truck.body->drag;
  th::GameObject& loose = s.tw->createObject("LooseWheel");
  auto& wheel = loose.addComponent<th::WheelCollider>();
  game::WheelMudState mud;
  // This wheel has no rigid body above it and gets no model, so entering mud can set inmud but has
  // nothing to add drag to.
  mud.begin(wheel, wheel);
  mud.apply(kStep, 50, true);
  ASSERT_TRUE(mud.inmud);
  EXPECT_NEAR(s.truck.body->drag, before, 1e-6f) << "no body yet: no drag";
  loose.transform().setParent(&s.truck.body->transform());
  s.tw.gameSeconds(0.05);  // the next physics step takes the wheel into the truck's body
  ASSERT_EQ(wheel.body(), s.truck.body);
  // inmud was already true before the body came, so the added drag has to be tracked apart from
  // that flag; otherwise it would be skipped here, or be taken off on leaving without having been
  // added.
  mud.apply(kStep, 50, true);
  mud.apply(kStep, 50, true);
  EXPECT_NEAR(s.truck.body->drag, before + game::WheelMudState::kDragFewWheels, 1e-6f) << "added once it has a body";
  mud.apply(kStep, 50, false);
  EXPECT_NEAR(s.truck.body->drag, before, 1e-6f) << "only what was added is taken back";
}

TEST(WheelMudState, TyreMudBuildsIn06x80OverRpmSecondsAndWearsOffSixtyTimesSlower) {
  // A negative speed is a wheel turning backwards; it has to count by size, so -160 rpm soils
  // twice as fast as 80.
  for (float rpm : {80.0f, -160.0f}) {
    SCOPED_TRACE(rpm);
    WheelScene s;
    ASSERT_EQ(s.mud.myWheelMats.size(), 1u);
    EXPECT_FLOAT_EQ(s.blend(), 0.4f);
    const float build = stepUntil(s.mud, rpm, true, 100, [&] { return s.blend() >= 1; });
    // The blend climbs from 0.4 to 1 at |rpm| / 80 per second: 0.6 s at 80 rpm and 0.3 s at 160.
    EXPECT_NEAR(build, 0.6f * 80 / std::fabs(rpm), kStep);
    const float wear = stepUntil(s.mud, rpm, false, 1000, [&] { return s.blend() <= 0.4f; });
    // Wear takes 36 s and 18 s. The build time can be a step off, and multiplying by 60 magnifies
    // that, hence the tolerance of 60 steps, or 1.2 s.
    EXPECT_NEAR(wear, 60 * build, 60 * kStep);
    // A still wheel keeps the mud it has.
    s.mud.apply(kStep, rpm, true);
    const float muddy = s.blend();
    s.mud.apply(kStep, 0, false);
    EXPECT_FLOAT_EQ(s.blend(), muddy);
  }
}

TEST(WheelMudState, PlaysTheGroundSoundBySpeedAndFadesItOut) {
  WheelScene s;
  s.mud.apply(kStep, 80, true);
  th::AudioSource* sound = s.mud.groundSound.get();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_FLOAT_EQ(sound->volume(), 0.5f);
  EXPECT_FLOAT_EQ(sound->pitch(), 0.9f);
  EXPECT_EQ(sound->clip(), s.mud.groundClip);
  stepUntil(s.mud, 0, false, 5, [&] { return !sound->isPlaying(); });
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_LE(sound->volume(), 0.05f);
}

TEST(WheelMudState, ThrowsClumpsThatGrowOrStickToTheTyre) {
  WheelScene s;
  th::GameObject& clump = s.tw->createObject("Clump");
  clump.setActive(false);
  s.mud.Camur.push_back(th::Template(clump));
  int grown = 0, stuck = 0;
  for (int i = 0; i < 40; ++i) {
    const size_t before = s.model->transform().childCount();
    // Clearing the handle first makes a set handle mean that this very step threw a growing clump;
    // without it, the last round's clump would be counted again.
    s.mud.CurrentCamur.reset();
    s.mud.apply(kStep, 80, true);
    if (s.mud.CurrentCamur) {
      ++grown;
      EXPECT_GE(s.mud.yukselt, 0.6f);
      EXPECT_LE(s.mud.yukselt, 1.0f);
      th::Transform& t = s.mud.CurrentCamur->transform();
      EXPECT_FLOAT_EQ(t.localScale().x, 0);
      s.mud.apply(kStep, 80, true);
      // The scale moves as a vector: 10 x dt x |rpm| / 80 along the diagonal.
      EXPECT_NEAR(t.localScale().magnitude(), kStep * 10, 1e-5f);
    } else {
      ++stuck;
      ASSERT_EQ(s.model->transform().childCount(), before + 1);
      // The stuck clump is the tyre's newest child, so its index equals the count before the step.
      // Its range of 0.2 to 0.4 is a world scale, with the tyre's own scale included.
      const th::Transform& t = s.model->transform().child(before);
      EXPECT_GE(t.lossyScale().x, 0.2f - 1e-4f);
      EXPECT_LE(t.lossyScale().x, 0.4f + 1e-4f);
    }
  }
  EXPECT_GT(grown, 0);
  EXPECT_GT(stuck, 0);
}

TEST(WheelMudState, RealWheelOnMudGroundCountsAsInMud) {
  th::testing::TestWorld tw{{.physics = true}};
  auto& ground = th::vehicletest::buildHeightField(*tw);
  // No mud flag is passed in this test: step has to tell mud from the wheel's ground contact, and
  // this surface is marked by a forward stiffness of 0.5.
  ground.gameObject().addComponent<th::GroundMaterial>().forwardStiffness = 0.5f;
  auto truck = th::vehicletest::buildTestTruck(*tw);
  std::vector<game::WheelMudState> muds(truck.wheels.size());
  for (size_t i = 0; i < muds.size(); ++i) muds[i].begin(*truck.wheels[i], *truck.wheels[i]);
  const float before = truck.body->drag;
  for (int i = 0; i < 50; ++i) {
    tw.frames(1, kStep);
    for (auto& mud : muds) mud.step(kStep);
  }
  for (auto& mud : muds) EXPECT_TRUE(mud.inmud);
  EXPECT_NEAR(truck.body->drag, before + 0.32f * static_cast<float>(muds.size()), 1e-4f);
}

// ---- the wheel driver ----

TEST(WheelMudder, PressesEveryThirdOfASecondAndAddsDragInsideTheMudVolume) {
  th::testing::TestWorld tw{{.physics = true}};
  th::vehicletest::buildHeightField(*tw);
  auto truck = th::vehicletest::buildTestTruck(*tw);
  std::vector<Vector3> points;
  for (int x = -10; x <= 10; ++x)
    for (int z = -10; z <= 10; ++z) points.push_back({static_cast<float>(x), 0, static_cast<float>(z)});
  auto mesh = std::make_shared<th::Mesh>();
  mesh->setVertices(points);
  th::GameObject& mudObject = tw->createObject("Mud");
  mudObject.setTag("Wheel");
  mudObject.addComponent<th::MeshRenderer>(mesh, std::make_shared<th::Material>());
  auto& volume = mudObject.addComponent<th::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {20, 4, 20};
  auto& surface = mudObject.addComponent<game::VertexEditer>();
  std::vector<game::WheelMudder*> mudders;
  for (th::WheelCollider* w : truck.wheels) mudders.push_back(&w->gameObject().addComponent<game::WheelMudder>());
  const float before = truck.body->drag;
  tw.frames(5, kStep);
  for (auto* m : mudders) EXPECT_EQ(m->vrt.get(), &surface);
  EXPECT_NEAR(truck.body->drag, before + 0.25f * static_cast<float>(mudders.size()), 1e-4f);
  EXPECT_GE(surface.currentVertex, 0);

  // Presses fall due every 0.3 s: count how often the first wheel presses over 3 s.
  int presses = 0;
  float last = mudders[0]->timer;
  for (int i = 0; i < 150; ++i) {
    tw.frames(1, kStep);
    // The timer runs down and jumps up when a press resets it, so a rise between frames counts as
    // one press.
    if (mudders[0]->timer > last) ++presses;
    last = mudders[0]->timer;
  }
  // The timer is looked at once a frame, so the real gap is up to 0.32 s: 3 / 0.32 gives about 9.4
  // presses, with one either way allowed.
  EXPECT_NEAR(presses, 3.0f / (0.3f + kStep), 1);

  // Leaving the volume takes the drag away but keeps the surface.
  mudObject.transform().setPosition({0, 0, 200});
  tw.frames(5, kStep);
  EXPECT_NEAR(truck.body->drag, before, 1e-4f);
  EXPECT_EQ(mudders[0]->vrt.get(), &surface);
}

}  // namespace
