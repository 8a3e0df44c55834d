/*
 * Checks which objects hear about triggers and collisions, how often, and with what data. A
 * Recorder on each object counts its callbacks while the test moves bodies through a zone or drops
 * them, and the logs of both sides are then compared. Enter and exit are reported per pair of
 * colliders, so an object whose body has two colliders can hear of the same zone twice. The last
 * test changes the world from inside a callback.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace th::testing {
namespace {

// One kind of mover. The table below covers all four combinations of the two flags, and name
// becomes part of the test's name, so it must be unique and contain only letters, digits or
// underscores.
struct CrossingCase {
  const char* name;
  bool moverIsTrigger;
  bool moverIsKinematic;
};

class TriggerCrossing : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {};

// A mover passes through a trigger volume and back: each crossing enters and exits once, on both.
TEST_P(TriggerCrossing, EntersAndExitsOncePerCrossingOnBothObjects) {
  const CrossingCase& c = GetParam();
  GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& zoneLog = zone.addComponent<Recorder>();
  GameObject& mover = world.createObject("Mover");
  mover.transform().setPosition({-5, 0, 0});
  auto& sphere = mover.addComponent<SphereCollider>();
  sphere.radius = 0.3f;
  sphere.isTrigger = c.moverIsTrigger;
  auto& body = mover.addComponent<Rigidbody>();
  body.useGravity = false;
  body.isKinematic = c.moverIsKinematic;
  auto& moverLog = mover.addComponent<Recorder>();

  // Ten metres in 50 steps is 0.2 m a step. The sphere touches the zone from x = -1.3 to 1.3, so
  // it cannot jump across between two steps.
  auto travel = [&](float from, float to) {
    constexpr int kSteps = 50;
    for (int i = 1; i <= kSteps; ++i) {
      float x = from + (to - from) * static_cast<float>(i) / kSteps;
      // A kinematic body follows its object's transform, whereas a dynamic one is placed through
      // the body itself.
      if (c.moverIsKinematic)
        mover.transform().setPosition({x, 0, 0});
      else
        body.setPose({x, 0, 0}, Quaternion::identity());
      steps(1);
    }
  };
  travel(-5, 5);
  EXPECT_EQ(zoneLog.enters, 1);
  EXPECT_EQ(zoneLog.exits, 1);
  EXPECT_EQ(moverLog.enters, 1);
  EXPECT_EQ(moverLog.exits, 1);
  // Asserted before the names are read, since an empty list has no first element.
  ASSERT_EQ(zoneLog.others.size(), 1u);
  EXPECT_EQ(zoneLog.others[0], "Mover");
  EXPECT_EQ(moverLog.others[0], "Zone");
  // This trip ends in the middle of the zone, so there is a second enter but no second exit.
  travel(5, 0);
  EXPECT_EQ(zoneLog.enters, 2);
  EXPECT_EQ(zoneLog.exits, 1);
  steps(20);  // resting inside: no repeats
  EXPECT_EQ(zoneLog.enters, 2);
  EXPECT_EQ(moverLog.enters, 2);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerCrossing,
                         ::testing::Values(CrossingCase{"DynamicSolid", false, false},
                                           CrossingCase{"KinematicSolid", false, true},
                                           CrossingCase{"TriggerOnKinematic", true, true},
                                           CrossingCase{"TriggerOnDynamic", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerChildOfABodyReportsToItsObjectAndTheBodysObjectAndNeverToItsOwnBody) {
  GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& zoneLog = zone.addComponent<Recorder>();
  GameObject& cart = box("Cart", {-6, 0, 0}, {1, 1, 1});
  auto& body = cart.addComponent<Rigidbody>();
  body.useGravity = false;
  auto& cartLog = cart.addComponent<Recorder>();
  // The sensor has a collider but no body of its own, so it belongs to the cart's body.
  GameObject& sensor = world.createObject("Sensor", &cart.transform());
  sensor.transform().setLocalPosition({0, 0, 0});
  sensor.addComponent<SphereCollider>().isTrigger = true;
  auto& sensorLog = sensor.addComponent<Recorder>();
  steps(5);
  EXPECT_EQ(cartLog.enters, 0);  // the sensor overlaps its own body's box
  body.setVelocity({4, 0, 0});
  // Two seconds at 4 m/s take the cart from x = -6 to 2. Its box leaves the zone at 1.5, so the
  // crossing is complete.
  steps(100);
  EXPECT_EQ(sensorLog.enters, 1);
  EXPECT_EQ(sensorLog.exits, 1);
  // The cart's box and the sensor both crossed: two pairs reach the body's object.
  EXPECT_EQ(cartLog.enters, 2);
  EXPECT_EQ(zoneLog.enters, 2);
  EXPECT_EQ(zoneLog.exits, 2);
}

TEST_F(PhysicsTest, CollisionEnterReachesBothSidesOnceWithContactsAndRelativeVelocity) {
  flatTerrain();
  auto& groundLog = world.find("Terrain")->addComponent<Recorder>();
  GameObject& crate = box("Crate", {0, 5.5f, 0}, {1, 1, 1});
  auto& body = crate.addComponent<Rigidbody>();
  body.mass = 10;
  auto& crateLog = crate.addComponent<Recorder>();
  steps(200);
  // The crate lands after about one second and then lies on the ground for three, so a count of
  // one also shows that resting contact is not reported again.
  ASSERT_EQ(crateLog.collisions, 1);
  ASSERT_EQ(groundLog.collisions, 1);
  const Collision& hit = crateLog.received[0];
  EXPECT_EQ(hit.gameObject, world.find("Terrain"));
  // The terrain has a collider but no Rigidbody, so there is no body to name.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.contacts[0].normal.y, 0.9f);
  EXPECT_EQ(&hit.contacts[0].thisCollider->gameObject(), &crate);
  // Free fall of 5 m: about 9.9 m/s downwards when it lands.
  EXPECT_NEAR(hit.relativeVelocity.y, -9.9f, 0.5f);
  // The ground sees the same impact mirrored: the normal points down instead of up, and the
  // relative velocity changes sign.
  const Collision& seen = groundLog.received[0];
  EXPECT_EQ(seen.rigidbody, &body);
  EXPECT_NEAR(seen.relativeVelocity.y, 9.9f, 0.5f);
  EXPECT_LT(seen.contacts[0].normal.y, -0.9f);
}

TEST_F(PhysicsTest, CallbacksRunAfterTheStepAndMayDestroyObjects) {
  class Breaker : public Behaviour<Breaker> {
  public:
    void onTriggerEnter(Collider& other) override { world().destroy(other.gameObject()); }
  };
  GameObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  zone.addComponent<Breaker>();
  GameObject& a = box("A", {0, 0, 0}, {1, 1, 1});
  a.addComponent<Rigidbody>().useGravity = false;
  int enters = 0;
  class Counter : public Behaviour<Counter> {
  public:
    // Points to a variable of the test, because the component is gone by the time the count is
    // read.
    int* count = nullptr;
    void onTriggerEnter(Collider&) override { ++*count; }
  };
  a.addComponent<Counter>().count = &enters;
  // The handle can be asked whether the object still exists; the plain reference a must not be
  // used after the steps that destroy it.
  Ref<GameObject> handle(a);
  steps(3);
  EXPECT_FALSE(handle);
  // The zone came first and destroyed A, so A itself was told nothing.
  EXPECT_EQ(enters, 0);
  // The zone is still in the ray's path, so triggers are ignored and only A's solid box could give
  // a hit.
  EXPECT_FALSE(physics.raycast({0, 10, 0}, Vector3::down(), mathf::Infinity, kDefaultRaycastLayers,
                               QueryTriggers::Ignore));
}

}  // namespace
}  // namespace th::testing
