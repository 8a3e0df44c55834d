/*
 * Steps small scenes through the physics world and reads back poses, velocities and ray hits to
 * check rigid bodies, colliders and joints. The fixture advances one fixed step per frame, and 50
 * steps make a second. Tests that push a body or set its velocity first step once, then act, step
 * again and compare. Expected values come from simple mechanics worked out beside the checks, with
 * tolerances for the solver where contacts or joints take part.
 */
#include <cmath>

#include "engine/physics/Joints.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace th::testing {
namespace {

TEST_F(PhysicsTest, BodyComesToRestOnHeightField) {
  flatTerrain(1.5f);
  GameObject& crate = box("Crate", {0.3f, 6, -0.7f}, {1, 1, 1});
  auto& body = crate.addComponent<Rigidbody>();
  body.mass = 50;
  steps(250);
  // The ground lies at 1.5 and half the crate's height is 0.5, so its centre rests at 2.0. The
  // drop of 4 m takes about 0.9 s of the 5 s simulated, which leaves time to settle and fall
  // asleep.
  EXPECT_NEAR(crate.transform().position().y, 2.0f, 0.05f);
  EXPECT_LT(body.velocity().magnitude(), 0.05f);
  EXPECT_TRUE(body.isSleeping());
}

TEST_F(PhysicsTest, DragDividesVelocityEveryStep) {
  GameObject& o = world.createObject("Puck");
  auto& body = o.addComponent<Rigidbody>();
  body.useGravity = false;
  body.drag = 2.5f;  // above 1, as trucks get in mud
  body.angularDrag = 0.5f;
  steps(1);
  body.setVelocity({10, 0, 0});
  body.setAngularVelocity({0, 3, 0});
  constexpr int kSteps = 150;
  steps(kSteps);
  double expected = 10.0, expectedSpin = 3.0;
  for (int i = 0; i < kSteps; ++i) {
    // Dividing by 1 + drag * step gives 10 / 1.05 = 9.524 after one step, where multiplying by 1 -
    // drag * step would give 9.5.
    expected /= 1.0 + 2.5 * Time::kFixedStep;
    expectedSpin /= 1.0 + 0.5 * Time::kFixedStep;
  }
  // The tolerance is relative because little speed is left: 10 m/s falls to about 0.007 after 150
  // steps.
  EXPECT_NEAR(body.velocity().x, expected, expected * 1e-4);
  EXPECT_NEAR(body.angularVelocity().y, expectedSpin, expectedSpin * 1e-4);
}

TEST_F(PhysicsTest, ForcesWaitForTheNextStepAndAreThenCleared) {
  GameObject& o = world.createObject("Puck");
  auto& body = o.addComponent<Rigidbody>();
  body.useGravity = false;
  body.angularDrag = 0;
  body.mass = 4;
  steps(1);
  // Two pushes between steps add up, then act for one step only.
  body.addForce({40, 0, 0});
  body.addForce({40, 0, 0});
  body.addForce({0, 0, 2}, ForceMode::VelocityChange);
  body.addForce({0, 8, 0}, ForceMode::Impulse);
  steps(1);
  // The two pushes sum to 80, and 80 / 4 * 0.02 gives 0.4 m/s. The impulse is divided by the mass
  // alone, 8 / 4 = 2, and the velocity change ignores the mass.
  EXPECT_NEAR(body.velocity().x, 80.0f / 4 * Time::kFixedStep, 1e-5f);
  EXPECT_NEAR(body.velocity().y, 2.0f, 1e-5f);
  EXPECT_NEAR(body.velocity().z, 2.0f, 1e-5f);
  Vector3 after = body.velocity();
  // A force that was not cleared would add another 0.4 m/s in each of these steps.
  steps(3);
  EXPECT_NEAR((body.velocity() - after).magnitude(), 0, 1e-5f);
}

TEST_F(PhysicsTest, ForceAtAPointAlsoTurnsTheBody) {
  GameObject& o = box("Plank", {0, 0, 0}, {4, 0.2f, 1});
  auto& body = o.addComponent<Rigidbody>();
  body.useGravity = false;
  steps(1);
  // The arm of 2 m and the force of 10 give a torque of -20 about y, while the full force also
  // moves the centre forward.
  body.addForceAtPosition({0, 0, 10}, o.transform().position() + Vector3{2, 0, 0});
  steps(1);
  // Pushing the right end forward turns it about -y (x cross z = -y).
  EXPECT_LT(body.angularVelocity().y, 0);
  EXPECT_GT(body.velocity().z, 0);
}

TEST_F(PhysicsTest, CentreOfMassDefaultsToTheColliderCentreAndCanBeSet) {
  GameObject& o = world.createObject("Cart");
  o.addComponent<BoxCollider>().center = {0, 0, 2};
  auto& body = o.addComponent<Rigidbody>();
  body.useGravity = false;
  steps(1);
  EXPECT_NEAR(Vector3::distance(body.centerOfMass(), {0, 0, 2}), 0, 1e-5f);
  // Given in the object's own space, which matches world space here because the cart sits
  // unrotated at the origin. The last check makes sure that moving the centre of mass does not
  // move the object.
  body.setCenterOfMass({0, -1, 0});
  steps(1);
  EXPECT_NEAR(Vector3::distance(body.worldCenterOfMass(), {0, -1, 0}), 0, 1e-4f);
  EXPECT_NEAR(o.transform().position().magnitude(), 0, 1e-4f);
}

TEST_F(PhysicsTest, BodyAddedAtRunTimeTakesOverItsColliders) {
  flatTerrain();
  GameObject& rock = box("Rock", {0, 3, 0}, {1, 1, 1});
  steps(10);
  // Without a Rigidbody the box stays in the air; once it has one, it falls and rests half its
  // height above the ground.
  EXPECT_FLOAT_EQ(rock.transform().position().y, 3);
  rock.addComponent<Rigidbody>();
  steps(100);
  EXPECT_NEAR(rock.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsObjectAndStaticColliderMovesWithIt) {
  GameObject& lift = box("Lift", {0, 0, 0}, {2, 0.2f, 2});
  auto& body = lift.addComponent<Rigidbody>();
  body.isKinematic = true;
  GameObject& wall = box("Wall", {10, 0, 0}, {1, 4, 4});
  steps(1);
  // Both are moved through their transforms only, and the next step must carry that over to
  // physics. The lift's top is then at 5 + 0.1 and the wall's near face at 20 - 0.5.
  lift.transform().setPosition({0, 5, 0});
  wall.transform().setPosition({20, 0, 0});
  steps(1);
  auto hit = physics.raycast({0, 10, 0}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 5.1f, 0.01f);
  EXPECT_EQ(hit->rigidbody, &body);
  auto wallHit = physics.raycast({0, 0, 0}, Vector3::right(), 100);
  ASSERT_TRUE(wallHit);
  EXPECT_NEAR(wallHit->point.x, 19.5f, 0.01f);
}

TEST_F(PhysicsTest, DeactivatedAndDestroyedObjectsLeaveThePhysicsWorld) {
  GameObject& a = box("A", {0, 0, 5}, {1, 1, 1});
  GameObject& b = box("B", {0, 0, 10}, {1, 1, 1});
  steps(1);
  a.setActive(false);
  // No step lies between the deactivation and this ray: A is nearer and would be hit first if it
  // were still there. Destroying B below must show just as promptly, whereas the reactivated A is
  // given a step.
  auto hit = physics.raycast({0, 0, 0}, Vector3::forward());
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &b);
  world.destroy(b);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, Vector3::forward()));
  a.setActive(true);
  steps(1);
  EXPECT_TRUE(physics.raycast({0, 0, 0}, Vector3::forward()));
}

TEST_F(PhysicsTest, ReparentedColliderJoinsItsNewBody) {
  GameObject& cart = box("Cart", {0, 5, 0}, {1, 1, 1});
  auto& body = cart.addComponent<Rigidbody>();
  body.useGravity = false;
  GameObject& crate = box("Crate", {3, 5, 0}, {1, 1, 1});
  steps(1);
  crate.transform().setParent(&cart.transform());
  steps(1);
  // At x = 3 the ray misses the cart's own box, so only the crate can be hit, and it must now
  // report the cart's body.
  auto hit = physics.raycast({3, 10, 0}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, &body);
  EXPECT_EQ(hit->collider->attachedRigidbody(), &body);
}

TEST_F(PhysicsTest, HingeMotorTurnsOnlyWhileSwitchedOn) {
  GameObject& door = box("Door", {0, 2, 0}, {1, 2, 0.1f});
  auto& body = door.addComponent<Rigidbody>();
  body.useGravity = false;
  auto& hinge = door.addComponent<HingeJoint>();
  hinge.axis = Vector3::up();
  hinge.motor = {90, 500};
  steps(5);
  // The motor is already configured but not switched on, so the door must stay still.
  EXPECT_NEAR(hinge.angle(), 0, 0.5f);
  hinge.useMotor = true;
  steps(50);  // one second at 90 degrees per second
  // Only the amount of turning matters here, so the sign is dropped.
  EXPECT_NEAR(std::fabs(hinge.angle()), 90, 5);
  hinge.useMotor = false;
  // A drag of 20 divides the spin by 1.4 in each step, which stops the door well before the angle
  // is sampled.
  body.angularDrag = 20;
  steps(100);
  float rest = hinge.angle();
  steps(20);
  EXPECT_NEAR(hinge.angle(), rest, 0.5f);
  EXPECT_NEAR(Vector3::distance(door.transform().position(), {0, 2, 0}), 0, 0.01f);
}

TEST_F(PhysicsTest, HitchJointKeepsTheBodiesTogether) {
  GameObject& truck = box("Truck", {0, 1, 0}, {2, 1, 4});
  auto& truckBody = truck.addComponent<Rigidbody>();
  truckBody.useGravity = false;
  GameObject& trailer = box("Trailer", {0, 1, -5}, {2, 1, 4});
  auto& trailerBody = trailer.addComponent<Rigidbody>();
  trailerBody.useGravity = false;
  auto& hitch = trailer.addComponent<HitchJoint>();
  hitch.connectedBody = &truckBody;
  // The anchor is in the trailer's space: -5 + 2.5 puts it at z = -2.5, midway between the two
  // boxes. The same point in the truck's space is the one compared at the end.
  hitch.anchor = {0, 0, 2.5f};
  steps(1);
  EXPECT_TRUE(hitch.connected());
  truckBody.setVelocity({0, 0, 3});
  steps(50);
  // The trailer starts at rest and has no speed of its own, so it can only leave z = -5 by being
  // pulled.
  EXPECT_GT(trailer.transform().position().z, -4);
  Vector3 hitchOnTrailer = trailer.transform().transformPoint({0, 0, 2.5f});
  Vector3 hitchOnTruck = truck.transform().transformPoint({0, 0, -2.5f});
  EXPECT_LT(Vector3::distance(hitchOnTrailer, hitchOnTruck), 0.05f);
}

}  // namespace
TEST_F(PhysicsTest, BoundsOfABodysColliderFollowTheBody) {
  GameObject& crate = box("Crate", {0, 5, 0}, {2, 1, 1});
  auto& body = crate.addComponent<Rigidbody>();
  steps(1);
  auto* collider = crate.getComponent<BoxCollider>();
  const Bounds before = collider->bounds();
  EXPECT_NEAR(before.size().x, 2.0f, 0.1f);
  // The object is drawn between steps; the collider sits at the body's stepped pose.
  EXPECT_NEAR(before.center.y, body.worldCenterOfMass().y, 1e-3f);
  // Half a second of free fall is about 1.2 m, well over the 0.5 m asked for below.
  steps(25);
  const Bounds after = collider->bounds();
  EXPECT_LT(after.center.y, before.center.y - 0.5f) << "the box falls with its body";
  EXPECT_NEAR(after.center.y, body.worldCenterOfMass().y, 1e-3f);
}

}  // namespace th::testing
