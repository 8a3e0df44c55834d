#include "content/levels/CabCrew.h"

#include "content/models/Models.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/camera/IKControl.h"
#include "game/camera/MertuIkControl.h"

namespace content::levels {

namespace {

using th::Vector3;

// Places in the cab, metres from the truck's root; the driver sits on the left.
constexpr Vector3 kDriverSeat{-0.55f, 1.85f, 2.2f};
constexpr Vector3 kPassengerSeat{0.55f, 1.85f, 2.2f};
/// The wheel's rim where the hands hold it, the wheel leaning back towards the driver.
constexpr Vector3 kWheelCentre{-0.55f, 2.22f, 2.66f};
constexpr float kWheelGrip = 0.17f, kWheelRadius = 0.2f, kWheelTilt = 35;
constexpr Vector3 kGearKnobAt{-0.12f, 2.0f, 2.5f};
/// The winch's lever on the cab floor beside the driver's seat.
constexpr Vector3 kWinchCrankAt{-0.1f, 2.1f, 2.15f};
constexpr Vector3 kGasPedal{-0.45f, 1.32f, 2.85f};
constexpr Vector3 kDriverLeftFoot{-0.68f, 1.32f, 2.8f};
/// The eye sits just before the face, so the driver's own head stays out of the view.
constexpr Vector3 kDriverEyeAt{-0.55f, 2.56f, 2.32f};
constexpr float kLookAhead = 12;
/// The passenger braces on the grab handle of the dashboard, its other hand on its knee.
constexpr Vector3 kGrabHandle{0.78f, 2.25f, 2.65f};
constexpr Vector3 kPassengerKnee{0.42f, 1.95f, 2.45f};
constexpr Vector3 kPassengerFeet[2] = {{0.45f, 1.32f, 2.8f}, {0.66f, 1.32f, 2.8f}};
/// Where the passenger looks when it turns to the driver: the driver's face.
constexpr Vector3 kDriverFace{-0.55f, 2.5f, 2.2f};

const th::Color kDriverJacket{0.2f, 0.34f, 0.2f, 1};
const th::Color kDriverCap{0.9f, 0.5f, 0.12f, 1};
const th::Color kPassengerJacket{0.45f, 0.3f, 0.18f, 1};
const th::Color kPassengerCap{0.25f, 0.25f, 0.28f, 1};
const th::Color kWheelBlack{0.08f, 0.08f, 0.09f, 1};

/// A jacket over the chest and a cap on the head, in the figure's own space (hips at its origin).
th::MeshPtr bodyMesh(const std::string& name, th::Color jacket, th::Color cap) {
  th::MeshBuilder b;
  b.box({0.46f, 0.56f, 0.26f}, {{0, 0.25f, 0}}, jacket);
  b.cylinder(0.115f, 0.07f, 10, {{0, 0.74f, 0}}, cap);
  b.box({0.2f, 0.02f, 0.12f}, {{0, 0.715f, 0.14f}}, cap);
  return b.build(name);
}

th::MeshPtr steeringWheelMesh() {
  th::MeshBuilder b;
  b.cylinder(kWheelRadius, 0.03f, 16, {{0, 0, 0}, th::Quaternion::euler(90, 0, 0)}, kWheelBlack);
  b.cylinder(0.025f, 0.4f, 6, {{0, 0, 0.2f}, th::Quaternion::euler(90, 0, 0)}, kWheelBlack);
  return b.build("Truck/SteeringWheel");
}

th::GameObject& point(th::World& world, const char* name, th::Transform& parent, Vector3 local,
                      Vector3 angles = Vector3::zero()) {
  th::GameObject& object = world.createObject(name, &parent);
  object.transform().setLocalPosition(local);
  object.transform().setLocalEulerAngles(angles);
  return object;
}

th::GameObject& figure(th::World& world, const char* name, th::Transform& truck, Vector3 seat, const char* body,
                       th::MeshPtr bodyLook) {
  th::GameObject& object = point(world, name, truck, seat);
  object.addComponent<th::Animator>();
  point(world, body, object.transform(), {})
      .addComponent<th::MeshRenderer>(std::move(bodyLook), models::ModelKit::of(world).material("TruckBody"));
  return object;
}

void seatDriver(th::World& world, th::Transform& truck) {
  th::GameObject& wheel = point(world, kSteeringWheel, truck, kWheelCentre, {kWheelTilt, 0, 0});
  wheel.addComponent<th::MeshRenderer>(steeringWheelMesh(), models::ModelKit::of(world).material("TruckBody"));
  // The hands grip the rim at a quarter to three, palms facing each other.
  th::GameObject& rightGrip = point(world, "RightHandOnWheel", wheel.transform(), {kWheelGrip, 0, 0}, {0, 0, 90});
  th::GameObject& leftGrip = point(world, "LeftHandOnWheel", wheel.transform(), {-kWheelGrip, 0, 0}, {0, 0, -90});

  th::GameObject& driver = figure(world, kDriverFigure, truck, kDriverSeat, kDriverBody,
                                  bodyMesh("Figure/Driver", kDriverJacket, kDriverCap));
  driver.setTag("Driver");
  point(world, kDriverEye, driver.transform(), kDriverEyeAt - kDriverSeat);
  auto& ik = driver.addComponent<game::IKControl>();
  ik.rightHandObj = rightGrip;
  ik.leftHandObj = leftGrip;
  ik.RightHandFollow = point(world, "RightHandFollow", truck, kWheelCentre);
  ik.GearKnob = point(world, kGearKnob, truck, kGearKnobAt, {0, 0, 90});
  ik.Crank = point(world, kWinchCrank, truck, kWinchCrankAt, {0, 0, 90});
  ik.RightFootPos = point(world, "GasPedal", truck, kGasPedal);
  ik.lookObj = point(world, "DriverLook", truck, {kDriverSeat.x, kDriverEyeAt.y, kLookAhead});
  driver.addComponent<CabSeat>().leftFoot = point(world, "DriverLeftFoot", truck, kDriverLeftFoot);
}

void seatPassenger(th::World& world, th::Transform& truck) {
  th::GameObject& passenger = figure(world, kPassengerFigure, truck, kPassengerSeat, kPassengerBody,
                                     bodyMesh("Figure/Passenger", kPassengerJacket, kPassengerCap));
  auto& ik = passenger.addComponent<game::MertuIkControl>();
  ik.rightHandObj = point(world, "GrabHandle", truck, kGrabHandle, {0, 0, 90});
  ik.LookForward = point(world, "PassengerLookAhead", truck, {kPassengerSeat.x, kDriverEyeAt.y, kLookAhead});
  ik.LookDriver = point(world, "PassengerLookDriver", truck, kDriverFace);
  ik.lookObj = point(world, "PassengerLook", truck, ik.LookForward->transform().localPosition());
  auto& seat = passenger.addComponent<CabSeat>();
  seat.leftHand = point(world, "PassengerKnee", truck, kPassengerKnee);
  seat.leftFoot = point(world, "PassengerLeftFoot", truck, kPassengerFeet[0]);
  seat.rightFoot = point(world, "PassengerRightFoot", truck, kPassengerFeet[1]);
}

void hold(th::Animator& animator, th::IKGoal goal, const th::Ref<th::GameObject>& at) {
  if (at) animator.holdIKGoal(goal, at->transform());
}

}  // namespace

void CabSeat::start() { animator = gameObject().getComponent<th::Animator>(); }

void CabSeat::onAnimatorIK(int) {
  if (!animator) return;
  hold(*animator, th::IKGoal::LeftFoot, leftFoot);
  hold(*animator, th::IKGoal::RightFoot, rightFoot);
  hold(*animator, th::IKGoal::LeftHand, leftHand);
}

void seatCabCrew(th::World& world, th::GameObject& truck) {
  seatDriver(world, truck.transform());
  seatPassenger(world, truck.transform());
}

}  // namespace content::levels
