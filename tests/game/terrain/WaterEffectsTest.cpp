/*
 * Each test builds a small world, sets the state that starts a water, rain or mud effect, steps
 * frames and reads the result back from mesh vertices, child counts, scales or image fill. Time
 * passes only through the test world, so expected moments follow from frame counts and the
 * tolerances are a few frames wide. The rain tests share a scene in which moving a tagged body
 * through a trigger zone switches the drops on and off; the others build what they need in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/terrain/DropScript.h"
#include "game/terrain/RainStarter.h"
#include "game/terrain/VertexEditWater.h"
#include "game/terrain/WaterEffectEngine.h"
#include "game/terrain/WheelMudder.h"
#include "tests/support/TestWorld.h"

namespace {

using th::Vector3;

// The frame length is also the unit of the tolerances: an effect that runs out between two frames
// is noticed up to one frame late.
constexpr float kDt = th::testing::TestWorld::kFrame;

/// A body that stays where it is put and still sets off triggers.
th::GameObject& floatingBox(th::World& world, const char* name, Vector3 at, Vector3 size) {
  th::GameObject& object = world.createObject(name);
  object.transform().setPosition(at);
  // Gravity is off but the body stays dynamic, so it hangs at its height without a floor and can
  // still meet trigger volumes.
  object.addComponent<th::Rigidbody>().useGravity = false;
  object.addComponent<th::BoxCollider>().size = size;
  return object;
}

// ---- floating bodies on a water surface ----

TEST(VertexEditWater, TwoBodiesOnOneSurfaceTakeTurnsTheLastPresserHoldsTheOnlyBulge) {
  th::testing::TestWorld tw{{.physics = true}};
  std::vector<Vector3> points;
  // A grid of 21 by 21 points spaced 0.5 apart covers -5 to 5 on both axes, the same area as the
  // 10 by 10 trigger volume below. Local height 0 becomes world height 1 through the object's
  // position.
  for (int x = -10; x <= 10; ++x)
    for (int z = -10; z <= 10; ++z) points.push_back({0.5f * static_cast<float>(x), 0, 0.5f * static_cast<float>(z)});
  auto mesh = std::make_shared<th::Mesh>();
  mesh->setVertices(points);
  th::GameObject& waterObject = tw->createObject("Water");
  waterObject.setTag("Water");
  waterObject.transform().setPosition({0, 1, 0});
  auto& renderer = waterObject.addComponent<th::MeshRenderer>(mesh, std::make_shared<th::Material>());
  auto& volume = waterObject.addComponent<th::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {10, 2, 10};
  auto& water = waterObject.addComponent<game::VertexEditWater>();

  // The footprints do not overlap and no grid point lies on an edge, so rounding cannot change
  // which vertices count. Log A spans x -3.1 to -1.9 and z -0.6 to 0.6, which holds 3 by 3 points;
  // Log B holds 3 by 5.
  th::GameObject* bodies[] = {&floatingBox(*tw, "Log A", {-2.5f, 1, 0}, {1.2f, 1, 1.2f}),
                              &floatingBox(*tw, "Log B", {2.5f, 1, 1}, {1.2f, 1, 2.2f})};
  std::vector<game::WheelMudder*> mudders;
  for (th::GameObject* b : bodies) {
    auto& m = b->addComponent<game::WheelMudder>();
    m.body = true;
    mudders.push_back(&m);
  }
  mudders[1]->timer = 0.1f;  // out of step, so each in turn presses last

  std::set<const th::BoxCollider*> pressers;
  // A timer only rises when a press sets it again, so a value above the last frame's counts as one
  // press.
  int pressesOfA = 0;
  float lastTimerA = mudders[0]->timer;
  // At sixty frames a second this is 3 s. The expected count at the end is then 3.0 / (0.15 +
  // 0.0167), about 18, with two presses of slack either way.
  for (int frame = 0; frame < 180; ++frame) {
    tw.frames(1, kDt);
    if (mudders[0]->timer > lastTimerA) ++pressesOfA;
    lastTimerA = mudders[0]->timer;
    const th::BoxCollider* box = water.myColer.get();
    // Until a body has pressed for the first time there is no box to compare the surface with.
    if (!box) continue;
    pressers.insert(box);
    // Only the last presser's box is raised, by 0.35 over the start; every other vertex is back at its start.
    // The boxes are not turned: their footprint is position +- size / 2.
    const Vector3 at = box->transform().position(), half = box->size * 0.5f;
    const std::vector<Vector3>& now = renderer.mesh().vertices();
    int raised = 0;
    for (size_t i = 0; i < now.size(); ++i) {
      // The start heights are compared in world space, so the mesh's local vertices are
      // transformed first.
      const Vector3 w = waterObject.transform().transformPoint(now[i]);
      const bool under = std::fabs(w.x - at.x) <= half.x && std::fabs(w.z - at.z) <= half.z;
      raised += under;
      ASSERT_NEAR(w.y, water.verticesStart[i] + (under ? 0.35f : 0.0f), 1e-5f) << "frame " << frame << " vertex " << i;
    }
    // With no vertex under the box, the loop above would accept a flat surface, so at least one
    // must have been raised.
    ASSERT_GT(raised, 0);
  }
  for (auto* m : mudders) EXPECT_EQ(m->wtr.get(), &water);
  EXPECT_EQ(pressers.size(), 2u);
  // A body's one timer counts down twice a frame: a press about every 0.15 s.
  EXPECT_NEAR(pressesOfA, 3.0 / (0.15 + kDt), 2);
}

// ---- rain drops ----

TEST(DropScript, LivesThreeFourOrFiveSecondsThenFadesAndRemovesItself) {
  th::testing::TestWorld tw;
  // The references turn empty when a drop removes itself, which is how its end is noticed. The
  // value -1 means the moment has not come yet; a drop that never goes keeps it and fails the
  // checks at the end.
  struct Drop {
    th::Ref<game::DropScript> script;
    th::Ref<th::GameObject> object;
    double heldFor = -1, goneAfter = -1;
  };
  std::vector<Drop> drops;
  for (int i = 0; i < 40; ++i) {
    th::GameObject& object = tw->createObject("Drop");
    object.addComponent<th::Image>();
    drops.push_back({object.addComponent<game::DropScript>(), object});
  }
  // The scale is read after one frame, when the script has had its chance to set it. Width is tied
  // to height: a drop 1.0 high is 1.3 wide.
  tw.frames(1, kDt);
  for (const Drop& d : drops) {
    const Vector3 s = d.object->transform().localScale();
    EXPECT_NEAR(s.x, 1.3f * s.y, 1e-5f);
    EXPECT_GE(s.y, 0.8f);
    EXPECT_LE(s.y, 1.4f);
    EXPECT_EQ(s.z, 1);
  }
  // Counting goes on from the frame already run, so frame times kDt is the whole time lived.
  // Nearly 8 s outlast the longest life, 5 s of hold and 1.9 s of fade.
  for (int frame = 2; frame < 8 * 60; ++frame) {
    tw.frames(1, kDt);
    const double now = frame * static_cast<double>(kDt);
    for (Drop& d : drops) {
      // This has to come before the script is used, because the script goes with its object. The
      // time is stored once: held until 3.0 and gone at 4.5 gives 1.5.
      if (!d.object) {
        if (d.goneAfter < 0) d.goneAfter = now - d.heldFor;
        continue;
      }
      EXPECT_LE(d.script->iam->color.a, 1.0f);
      if (d.heldFor < 0 && d.script->Timer <= 0) d.heldFor = now;
    }
  }
  std::set<long> lives;
  for (const Drop& d : drops) {
    ASSERT_GT(d.heldFor, 0);
    const long whole = std::lround(d.heldFor);
    // The hold is a whole number of seconds, seen up to two frames off because the timer is
    // sampled between frames.
    EXPECT_NEAR(d.heldFor, static_cast<double>(whole), 2 * kDt);
    lives.insert(whole);
    // The fade starts from what the flicker left, 1 up to 1.9.
    EXPECT_GE(d.goneAfter, 1.0 - kDt);
    EXPECT_LE(d.goneAfter, 1.9 + 2 * kDt);
  }
  // Equality asks for both directions: each of the three lengths turns up among the forty drops,
  // and no other does.
  EXPECT_EQ(lives, (std::set<long>{3, 4, 5}));
}

// A canvas with the rain effect, a trigger zone 10 wide around the origin, and two bodies parked
// 60 away. Only the truck carries the "Player" tag, so the two bodies test whether the zone tells
// them apart.
struct RainScene {
  RainScene() {
    // The effect knows its drop only by this name, so the template is registered before any rain
    // can start.
    tw->system<th::Templates>().add("Test/Drop", [](th::World&, th::GameObject& root) {
      root.addComponent<th::Image>();
      root.addComponent<game::DropScript>();
    });
    th::GameObject& canvas = tw->createObject("Canvas");
    rain = &tw->createObject("Rain", &canvas.transform());
    effect = &canvas.addComponent<game::WaterEffectEngine>();
    effect->RainCanvas = *rain;
    effect->RainObj = "Test/Drop";
    effect->Density = 20;
    th::GameObject& zone = tw->createObject("Rain zone");
    auto& volume = zone.addComponent<th::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {10, 10, 10};
    starter = &zone.addComponent<game::RainStarter>();
    truck = &floatingBox(*tw, "Truck", kOutside, {2, 2, 4});
    truck->setTag("Player");
    stranger = &floatingBox(*tw, "Deer", kOutside, {1, 1, 1});
    tw.frames(2, kDt);
  }
  // Moves the physics body rather than the transform, then runs three frames so that the trigger's
  // enter or leave has been reported before the caller checks.
  void put(th::GameObject& object, Vector3 at) {
    object.getComponent<th::Rigidbody>()->setPose(at, th::Quaternion::identity());
    tw.frames(3, kDt);
  }
  size_t drops() const { return rain->transform().childCount(); }

  static constexpr Vector3 kOutside{0, 0, 60};
  // Member initialisers run before the constructor's body, so the world already exists there
  // although it is declared below.
  th::testing::TestWorld tw{{.physics = true}};
  th::GameObject* rain = nullptr;
  game::WaterEffectEngine* effect = nullptr;
  game::RainStarter* starter = nullptr;
  th::GameObject* truck = nullptr;
  th::GameObject* stranger = nullptr;
};

TEST(RainStarter, RainsOnTheScreenWhileTheTruckIsInsideAndDropsFinishTheirLifeAfter) {
  RainScene s;
  s.put(*s.stranger, {});
  EXPECT_FALSE(s.effect->Water);
  EXPECT_EQ(s.drops(), 0u);

  s.put(*s.truck, {});
  EXPECT_TRUE(s.starter->once);
  EXPECT_TRUE(s.effect->Water);
  s.tw.gameSeconds(2);
  // The slowest rain still gives 2 / (0.15 + 0.0167), or 12 drops. None has reached the shortest
  // hold of 3 s, so nothing is missing from the count.
  const size_t shown = s.drops();
  // Density 20: a drop every 0..0.15 s, one frame more for each countdown to pass 0.
  EXPECT_GE(shown, 12u);
  for (size_t i = 0; i < shown; ++i) {
    const Vector3 at = s.rain->transform().child(i).localPosition();
    EXPECT_EQ(at.x, std::floor(at.x));
    // The ranges are half open, covering a 1920 by 1080 area centred on the parent: -960 may
    // occur, 960 may not.
    EXPECT_GE(at.x, -960);
    EXPECT_LT(at.x, 960);
    EXPECT_GE(at.y, -540);
    EXPECT_LT(at.y, 540);
  }

  s.put(*s.truck, RainScene::kOutside);
  EXPECT_FALSE(s.starter->once);
  EXPECT_FALSE(s.effect->Water);
  const size_t left = s.drops();
  EXPECT_GE(left, shown);
  s.tw.gameSeconds(2.5);  // the youngest drops hold 3 s: none has gone, none has come
  EXPECT_LE(s.drops(), left);
  EXPECT_GT(s.drops(), 0u);
  // That makes 7.5 s since the rain stopped, more than the 6.9 s of the longest possible drop, so
  // the parent must be empty.
  s.tw.gameSeconds(5);
  EXPECT_EQ(s.drops(), 0u);

  // The stranger leaving while the truck is out changes nothing; the truck coming back rains again.
  s.put(*s.stranger, RainScene::kOutside);
  EXPECT_FALSE(s.effect->Water);
  s.put(*s.truck, {});
  EXPECT_TRUE(s.effect->Water);
}

// ---- the mud splash ----

TEST(WaterEffectEngine, SplashDarkensOver10sHolds5sAfterTheMudAndWipesIn1s) {
  th::testing::TestWorld tw;
  th::GameObject& canvas = tw->createObject("Canvas");
  auto& effect = canvas.addComponent<game::WaterEffectEngine>();
  auto& splash = tw->createObject("Splash", &canvas.transform()).addComponent<th::Image>();
  splash.type = th::Image::Type::Filled;
  splash.setFillAmount(0);
  effect.MudSplash = splash;
  ASSERT_EQ(game::WaterEffectEngine::onCanvas(*tw), &effect);

  // The wheels in mud: the flags once, the timer every step.
  effect.Mud = effect.Muddy = true;
  // Refilling the timer before each frame keeps the splash from running out while the wheels are
  // in mud.
  auto wheelsInMud = [&](double seconds) {
    for (double t = 0; t < seconds; t += kDt) {
      effect.MudTimer = 5;
      tw.frames(1, kDt);
    }
  };
  // Half of the 10 s gives half the darkness, while the fill is already complete; the tolerance is
  // what two frames add.
  wheelsInMud(5);
  EXPECT_FLOAT_EQ(splash.fillAmount(), 1);
  EXPECT_NEAR(effect.mudAlpha, 0.5f, 2 * kDt / 10);
  EXPECT_FLOAT_EQ(splash.color.a, effect.mudAlpha);
  // The total is now 10.1 s, just past full darkness, and the value must stop at exactly 1.
  wheelsInMud(5.1);
  EXPECT_FLOAT_EQ(effect.mudAlpha, 1);
  wheelsInMud(2);
  EXPECT_FLOAT_EQ(splash.color.a, 1);

  // Out of the mud: 5 s more of splash, then a one-second wipe.
  tw.gameSeconds(4.9);
  EXPECT_TRUE(effect.Muddy);
  // At 5.1 s the hold is over. Muddy falls first, while Mud stays set until the wipe has finished.
  tw.gameSeconds(0.2);
  EXPECT_FALSE(effect.Muddy);
  EXPECT_TRUE(effect.Mud);
  // The wipe has run for about 0.6 s, because 0.1 s of the previous step already belonged to it.
  // That is why the tolerance around 0.5 includes 0.1.
  tw.gameSeconds(0.5);
  EXPECT_NEAR(splash.fillAmount(), 0.5f, 0.1f + 2 * kDt);
  EXPECT_TRUE(effect.Mud);
  tw.gameSeconds(0.7);
  EXPECT_FLOAT_EQ(splash.fillAmount(), 0);
  EXPECT_FALSE(effect.Mud);
  // The darkness returns to 0, so a later splash darkens from the beginning again.
  EXPECT_EQ(effect.mudAlpha, 0);
}

}  // namespace
