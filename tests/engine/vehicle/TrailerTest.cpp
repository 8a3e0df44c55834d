/*
 * Tows a two-wheeled trailer behind the test truck and checks that the hitch holds through a turn,
 * that saved poses can be restored, and that a detached trailer stays put. The constructor lets
 * both vehicles settle and then notes where the hitch lies in the truck's frame. hitchGap()
 * measures against that point from then on. The tests drive by setting wheel torque and steering
 * directly, which works because manual() keeps the controller from applying its own.
 */
#include "engine/vehicle/Trailer.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace th::testing {
namespace {

constexpr float kTrailerMass = 3000;
// The trailer's bed sits behind the truck's chassis, its hitch at the chassis's rear edge.
constexpr float kBedCentreZ = -7.1f, kBedHeight = 1.4f, kHitchZ = 3.5f;
constexpr float kWheelMount = 0.7f, kHalfTrack = 1.05f, kAxleZ = -2.0f;

/// The test truck with a two-wheeled trailer hitched behind it.
class TrailerTest : public VehicleTest {
protected:
  TrailerTest() {
    build();
    manual();
    GameObject& root = world.createObject("Trailer");
    root.transform().setPosition({0, 0, kBedCentreZ});
    GameObject& bed = world.createObject("Bed", &root.transform());
    bed.transform().setLocalPosition({0, kBedHeight, 0});
    bed.addComponent<BoxCollider>().size = {2.2f, 1.0f, 6.0f};
    body = &root.addComponent<Rigidbody>();
    body->mass = kTrailerMass;
    // Two wheels on one axle cannot keep the bed level by themselves; the hitch is the third point
    // of support.
    for (float side : {-kHalfTrack, kHalfTrack}) {
      GameObject& w = world.createObject("TrailerWheel", &root.transform());
      w.transform().setLocalPosition({side, kWheelMount, kAxleZ});
      auto& wheel = w.addComponent<WheelCollider>();
      wheel.radius = 0.55f;
      wheel.spring = 40000;
      wheel.damper = 12000;
    }
    trailer = &root.addComponent<Trailer>();
    trailer->truck = truck.body;
    // In the world this is z -3.6 (-7.1 + 3.5), half a metre ahead of the bed's front edge at
    // -4.1.
    trailer->hitchPoint = {0, kBedHeight, kHitchZ};
    seconds(1);
    // Taken after the suspensions have settled, so the gap is zero here and later shows only
    // movement between the two bodies.
    hitchOnTruck = truck.root->transform().inverseTransformPoint(hitchWorld());
  }

  Vector3 hitchWorld() const { return trailer->transform().transformPoint(trailer->hitchPoint); }
  /// How far the trailer's hitch has come away from its point on the truck, metres.
  float hitchGap() const {
    return Vector3::distance(hitchWorld(), truck.root->transform().transformPoint(hitchOnTruck));
  }
  // The first two wheels are the steered ones; setRearTorque() drives those from index 2 on.
  void steer(float degrees) {
    truck.wheels[0]->steerAngle = degrees;
    truck.wheels[1]->steerAngle = degrees;
  }

  Rigidbody* body = nullptr;
  Trailer* trailer = nullptr;
  Vector3 hitchOnTruck;
};

TEST_F(TrailerTest, FollowsTheTruckOnItsHitchThroughATurn) {
  ASSERT_TRUE(trailer->attached());
  Vector3 start = trailer->transform().position();
  setRearTorque(8000);
  steer(15);
  float worstGap = 0;
  // Sixty samples over six seconds. The worst is kept because a gap that opens in the turn could
  // close again by the end.
  for (int i = 0; i < 6 * 10; ++i) {
    seconds(0.1f);
    worstGap = std::max(worstGap, hitchGap());
  }
  EXPECT_LT(worstGap, 0.05f);
  EXPECT_GT(Vector3::distance(trailer->transform().position(), start), 10);
  // It swung round behind the truck rather than being carried rigidly.
  float yawTruck = truck.root->transform().eulerAngles().y, yawTrailer = trailer->transform().eulerAngles().y;
  // deltaAngle() takes the short way round, so yaws of 359 and 2 differ by 3 and not by 357.
  EXPECT_GT(std::fabs(mathf::deltaAngle(yawTruck, yawTrailer)), 3);
  EXPECT_GT(yawTruck, 10);
}

TEST_F(TrailerTest, RestoredPosesHoldTheHitchAndTowAgain) {
  Vector3 truckAt = truck.root->transform().position();
  Quaternion truckTurn = truck.root->transform().rotation();
  Trailer::Pose kept = trailer->pose();
  setRearTorque(8000);
  steer(20);
  seconds(4);
  ASSERT_GT(Vector3::distance(trailer->pose().position, kept.position), 5);

  setRearTorque(0);
  steer(0);
  // Truck and trailer must both be back before the next step, or the hitch would be stretched by
  // the metres driven.
  truck.body->setPose(truckAt, truckTurn);
  // Speed left over from the drive would carry the truck away from its restored place.
  truck.body->setVelocity({});
  truck.body->setAngularVelocity({});
  trailer->restorePose(kept);
  setBrakes(20000);
  seconds(1);
  EXPECT_TRUE(trailer->attached());
  EXPECT_LT(hitchGap(), 0.05f);
  EXPECT_LT(Vector3::distance(trailer->pose().position, kept.position), 0.1f);
  EXPECT_LT(Quaternion::angle(trailer->pose().rotation, kept.rotation), 1);
  EXPECT_LT(body->velocity().magnitude(), 0.1f);

  setBrakes(0);
  setRearTorque(8000);
  seconds(3);
  EXPECT_GT(trailer->pose().position.z, kept.position.z + 3);
  EXPECT_LT(hitchGap(), 0.05f);
}

TEST_F(TrailerTest, StaysBehindOnceDetached) {
  trailer->detach();
  seconds(0.1f);
  EXPECT_FALSE(trailer->attached());
  Vector3 start = trailer->pose().position;
  setRearTorque(8000);
  seconds(3);
  // hitchGap() still measures to the old point on the truck, so it now shows how far the truck has
  // driven off.
  EXPECT_GT(hitchGap(), 3);
  // Half a metre leaves room for the trailer to settle without the hitch's support.
  EXPECT_LT(Vector3::distance(trailer->pose().position, start), 0.5f);
}

}  // namespace
}  // namespace th::testing
