/*
 * Checks the wheel physics through the behaviour of a whole truck: resting height, drive and
 * braking, grip, steering, trigger volumes and impacts. Most tests build the truck, call manual()
 * so that the controller leaves the wheels' torques alone, let the suspension settle, and then set
 * torque, brake or steering on the wheels. Wheels 0 and 1 steer, and setRearTorque() drives the
 * rest. The ground's slope and stiffness are varied where a test needs it.
 */
#include "engine/physics/Collision.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace th::testing {
namespace {

// The pair holds whether the truck has extra axles and which cast its suspension uses.
class TruckSetups : public VehicleTest, public ::testing::WithParamInterface<std::pair<bool, SuspensionCast>> {};

TEST_P(TruckSetups, RestsAtItsSuspensionHeight) {
  auto [extraAxles, cast] = GetParam();
  // The truck starts 0.3 m up and must sink to a height of about zero, where its suspension
  // carries it.
  build({}, {{0, 0.3f, 0}, Quaternion::identity(), 10000, extraAxles, cast});
  manual();
  seconds(4);
  EXPECT_NEAR(truck.root->transform().position().y, 0, 0.03f);
  // The axles may carry different loads, so the average compression is compared with the target
  // and not each wheel's own.
  float mean = 0;
  for (WheelCollider* w : truck.wheels) {
    EXPECT_TRUE(w->isGrounded()) << w->name();
    mean += w->compression() / static_cast<float>(truck.wheels.size());
  }
  EXPECT_NEAR(mean, truck.wheels[0]->targetPosition, 0.05f);
  EXPECT_LT(truck.body->velocity().magnitude(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Wheels, TruckSetups,
                         ::testing::Values(std::pair{false, SuspensionCast::Ray}, std::pair{true, SuspensionCast::Ray},
                                           std::pair{false, SuspensionCast::Sphere}));

TEST_F(VehicleTest, AcceleratesUnderMotorTorqueAndStopsUnderBrakeTorque) {
  build();
  manual();
  seconds(1);
  setRearTorque(6000);
  seconds(4);
  float driven = speedKmh();
  EXPECT_GT(driven, 15);
  EXPECT_GT(truck.body->velocity().z, 0);
  EXPECT_GT(truck.wheels[2]->rpm(), 0);
  // With no steering the truck must keep to a straight line along z.
  EXPECT_NEAR(std::fabs(truck.root->transform().position().x), 0, 0.3f);
  setRearTorque(0);
  setBrakes(9000);
  seconds(4);
  EXPECT_LT(speedKmh(), 0.5f);
  EXPECT_NEAR(truck.wheels[0]->rpm(), 0, 1);
}

TEST_F(VehicleTest, HoldsOnASlopeWithTheBrake) {
  const float grade = std::tan(10 * mathf::Deg2Rad);
  // The ground climbs towards +z at 10 degrees, about 0.18 m per metre. It is 20 m high at z 0, so
  // the truck drops half a metre onto it.
  build({65, 128, [grade](float, float z) { return z * grade + 20; }}, {{0, 20.5f, 0}, Quaternion::identity()});
  manual();
  setBrakes(20000);
  seconds(3);
  // Noted after three seconds, so the drop and the first sag do not count as creeping.
  Vector3 settled = truck.root->transform().position();
  seconds(3);
  EXPECT_LT(Vector3::distance(truck.root->transform().position(), settled), 0.05f);
  // Without the brake it rolls back down.
  setBrakes(0);
  seconds(3);
  // Downhill is towards -z.
  EXPECT_LT(truck.root->transform().position().z, settled.z - 1);
}

TEST_F(VehicleTest, LosesTractionOnSoftGround) {
  // Each run has a scene of its own, so both start from the same state and the fixture's world
  // stays unused.
  auto run = [](float stiffness) {
    TruckScene t;
    t.build();
    // Firm ground gets no material at all, so that run also shows that the stiffness is 1 without
    // one.
    if (stiffness < 1) t.terrain->gameObject().addComponent<GroundMaterial>().forwardStiffness = stiffness;
    t.manual();
    t.seconds(1);
    // More than twice the torque of the plain driving test, enough for the driven wheels to spin
    // on the soft ground.
    t.setRearTorque(14000);
    t.seconds(3);
    WheelHit hit;
    EXPECT_TRUE(t.truck.wheels[2]->getGroundHit(hit));
    return std::tuple{t.speedKmh(), hit.forwardSlip, t.truck.wheels[2]->appliedForwardStiffness()};
  };
  auto [firmSpeed, firmSlip, firmStiffness] = run(1);
  auto [mudSpeed, mudSlip, mudStiffness] = run(0.5f);
  EXPECT_FLOAT_EQ(firmStiffness, 1);
  EXPECT_FLOAT_EQ(mudStiffness, 0.5f);
  EXPECT_LT(mudSpeed, firmSpeed * 0.8f);
  EXPECT_GT(mudSlip, firmSlip + 0.5f);
}

TEST_F(VehicleTest, TurnsWithSteerAngle) {
  build();
  manual();
  seconds(1);
  setRearTorque(5000);
  truck.wheels[0]->steerAngle = truck.wheels[1]->steerAngle = 20;
  seconds(5);
  // Positive steering turns right: the heading swings from +z towards +x.
  EXPECT_GT(truck.root->transform().eulerAngles().y, 20);
  // Angles wrap at 360, so a left turn to -20 would read 340 and pass the check above. This one
  // rules it out.
  EXPECT_LT(truck.root->transform().eulerAngles().y, 180);
  EXPECT_GT(truck.root->transform().position().x, 2);
}

TEST_F(VehicleTest, ShrinkingRadiusLowersTheTruck) {
  build();
  manual();
  seconds(3);
  float before = truck.root->transform().position().y;
  // About 0.17 m, 0.38 m less than 0.55. The truck should sink by nearly that much, and the check
  // asks for 0.3.
  for (WheelCollider* w : truck.wheels) w->radius = 0.55f / 3.2f;
  seconds(3);
  EXPECT_LT(truck.root->transform().position().y, before - 0.3f);
}

TEST_F(VehicleTest, WheelsEnterAndLeaveATriggerVolumeOnce) {
  class Counter : public Behaviour<Counter> {
  public:
    int wheelEnters = 0, wheelExits = 0;
    // The cast gives 1 for a wheel and 0 for other colliders, so the chassis entering the zone is
    // not counted.
    void onTriggerEnter(Collider& other) override { wheelEnters += dynamic_cast<WheelCollider*>(&other) != nullptr; }
    void onTriggerExit(Collider& other) override { wheelExits += dynamic_cast<WheelCollider*>(&other) != nullptr; }
  };
  build();
  GameObject& mud = world.createObject("Mud");
  // With its depth of 6 the zone spans z 12 to 18.
  mud.transform().setPosition({0, 0, 15});
  auto& zone = mud.addComponent<BoxCollider>();
  zone.size = {8, 0.4f, 6};
  zone.isTrigger = true;
  auto& mudLog = mud.addComponent<Counter>();
  // This counter sits on the wheel itself, where the other collider is the mud, so its count of
  // wheels must stay zero.
  auto& wheelLog = truck.wheels[0]->gameObject().addComponent<Counter>();
  class Any : public Behaviour<Any> {
  public:
    int enters = 0;
    void onTriggerEnter(Collider& other) override { enters += other.name() == "Mud"; }
  };
  // On the same object as the counter above, this one shows that the wheel does hear of the mud,
  // and only once.
  auto& frontLeft = truck.wheels[0]->gameObject().addComponent<Any>();
  manual();
  seconds(1);
  setRearTorque(6000);
  seconds(8);
  // The truck must be well past the zone's far edge before the exits are counted.
  EXPECT_GT(truck.root->transform().position().z, 30);
  // One for each of the four wheels; a wheel that flickered in and out would add more.
  EXPECT_EQ(mudLog.wheelEnters, 4);
  EXPECT_EQ(mudLog.wheelExits, 4);
  EXPECT_EQ(wheelLog.wheelEnters, 0);
  EXPECT_EQ(frontLeft.enters, 1);
}

TEST_F(VehicleTest, HardImpactReachesImpactListeners) {
  build();
  GameObject& wall = world.createObject("Wall");
  wall.transform().setPosition({0, 1.5f, 12});
  wall.addComponent<BoxCollider>().size = {10, 3, 1};
  int impacts = 0;
  float impactSpeed = 0;
  truck.controller->addImpactListener(*truck.controller, [&](const Collision& c) {
    ++impacts;
    impactSpeed = c.relativeVelocity.magnitude();
  });
  manual();
  seconds(1);
  // Speed is given directly, so the truck reaches the wall's near face at z 11.5 within the two
  // seconds.
  truck.body->setVelocity({0, 0, 10});
  seconds(2);
  // The truck may stay in contact with the wall, but the crash must be reported once.
  EXPECT_EQ(impacts, 1);
  EXPECT_GT(impactSpeed, 5);
}

}  // namespace
}  // namespace th::testing
