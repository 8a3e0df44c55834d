/*
 * Assembles the drivable truck from bare world objects: a root with chassis box, body and
 * controller, then child objects for cab, centre of mass, sounds and exhaust, and last the wheels.
 * Heights are measured from the root, which lies level with the wheels' bottoms at rest. The
 * controller is created before the wheels because each wheel stores a reference to it, and its own
 * wheel references are filled in afterwards from the finished list. That list's order, set by the
 * slot table, decides which wheel plays which part.
 */
#include "game/truck/TruckBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/truck/Ambience.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/TRK_WheelCollider.h"

namespace game {

namespace {

// The radius also enters the mount height in buildTruck, so changing it lifts the chassis box and
// the wheels together, while the cab, centre of mass and exhaust stay at their fixed heights.
constexpr float kWheelRadius = 0.55f;
constexpr float kWheelMass = 80;
constexpr float kTravel = 0.3f;
constexpr float kTarget = 0.5f;
constexpr float kSpring = 90000, kDamper = 30000;
constexpr float kHalfTrack = 1.05f;
// Offsets along the root's z axis, positive towards the front. The chassis box reaches 3.6 either
// way, so even the extra axle at -2.8 stays under it.
constexpr float kFrontAxle = 2.6f, kRearAxle = -1.4f, kExtraAxle = -2.8f;
constexpr th::Vector3 kChassisSize{2.3f, 1.2f, 7.2f};
constexpr float kChassisLift = 0.7f;
constexpr th::Vector3 kCabSize{2.2f, 1.0f, 1.8f};
// The cab box spans heights 1.9 to 2.9 and the chassis box 0.8 to 2.0, so they overlap by 0.1 and
// leave no gap between them.
constexpr th::Vector3 kCabAt{0, 2.4f, 2.5f};
constexpr th::Vector3 kCentreOfMass{0, 0.9f, 0.3f};
constexpr th::Vector3 kExhaustAt{0.9f, 3.0f, 1.4f};
constexpr float kAngularDrag = 0.1f;
/// Lugged tyres keep most of their pull when they spin, so steady gas in 4x carries the truck
/// through mud instead of digging it in.
constexpr float kSpinningGrip = 0.85f;
/// km/h: a loaded logging truck on a forest track; the drive stops pulling above it.
constexpr float kTopSpeed = 30;

// The loop starts at volume 0, so it stays silent until something raises the volume. Without an
// audio system the source is still returned, just with no clip, and the controller's references
// are set either way.
th::AudioSource& addLoop(th::World& world, th::GameObject& holder, const char* clip) {
  auto& source = holder.addComponent<th::AudioSource>();
  source.setLoop(true);
  source.setVolume(0);
  if (auto* audio = world.findSystem<th::AudioSystem>()) source.setClip(audio->loadClip(clip));
  return source;
}

}  // namespace

// Only the top speed differs from the vehicle layer's defaults.
th::VehicleDef truckVehicle() {
  th::VehicleDef vehicle;
  vehicle.maxspeed = kTopSpeed;
  return vehicle;
}

Truck buildTruck(th::World& world, const TruckDef& def) {
  Truck truck;
  // The batch lives until the function returns, so it spans the creation of every object and the
  // setting of every reference below.
  th::World::CreationBatch batch(world);
  th::GameObject& root = world.createObject("Truck");
  root.setTag(std::string(TRK_CarControllerV3::kPlayerTag));
  root.transform().setPositionAndRotation(def.position, def.rotation);
  // Wheel centre height at rest: 0.55 + 0.3 * (1 - 0.5) = 0.7. The wheels hang at this height and
  // the chassis centre sits 0.7 above it, at 1.4.
  float mountHeight = kWheelRadius + kTravel * (1 - kTarget);
  auto& chassis = root.addComponent<th::BoxCollider>();
  chassis.size = kChassisSize;
  chassis.center = {0, mountHeight + kChassisLift, 0};
  th::GameObject& cab = world.createObject("Cab", &root.transform());
  cab.transform().setLocalPosition(kCabAt);
  cab.addComponent<th::BoxCollider>().size = kCabSize;
  th::GameObject& com = world.createObject("COM", &root.transform());
  com.transform().setLocalPosition(kCentreOfMass);

  auto& body = root.addComponent<th::Rigidbody>();
  body.mass = def.mass;
  body.angularDrag = kAngularDrag;
  auto& controller = root.addComponent<TRK_CarControllerV3>(def.vehicle);
  controller.COM = th::Ref<th::GameObject>(com);

  th::GameObject& reverse = world.createObject("Reverse Sound", &root.transform());
  controller.reversingSound = th::Ref<th::AudioSource>(addLoop(world, reverse, "Sounds/EngineLoop"));
  th::GameObject& engine = world.createObject("Engine Sound", &root.transform());
  controller.engineSound = th::Ref<th::AudioSource>(addLoop(world, engine, "Sounds/EngineLoop"));
  th::GameObject& exhaust = world.createObject("Exhaust", &root.transform());
  exhaust.transform().setLocalPosition(kExhaustAt);
  exhaust.addComponent<th::ParticleEmitter>();
  exhaust.addComponent<Exhaust>();

  struct Slot {
    const char* name;
    float x, z;
  };
  std::vector<Slot> slots{{"WheelFL", -kHalfTrack, kFrontAxle},
                          {"WheelFR", kHalfTrack, kFrontAxle},
                          {"WheelRL", -kHalfTrack, kRearAxle},
                          {"WheelRR", kHalfTrack, kRearAxle}};
  // Without the extra axle, `extraAxleSteers` has no effect, because only wheels from index 4 on
  // receive it.
  if (def.extraRearAxle) {
    slots.push_back({"WheelERL", -kHalfTrack, kExtraAxle});
    slots.push_back({"WheelERR", kHalfTrack, kExtraAxle});
  }
  for (const Slot& s : slots) {
    th::GameObject& w = world.createObject(s.name, &root.transform());
    w.transform().setLocalPosition({s.x, mountHeight, s.z});
    auto& wheel = w.addComponent<th::WheelCollider>();
    wheel.radius = kWheelRadius;
    wheel.mass = kWheelMass;
    wheel.suspensionDistance = kTravel;
    wheel.targetPosition = kTarget;
    wheel.spring = kSpring;
    wheel.damper = kDamper;
    wheel.forwardFriction.asymptoteValue = kSpinningGrip;
    auto& game = w.addComponent<TRK_WheelCollider>();
    game.carController = th::Ref<TRK_CarControllerV3>(controller);
    game.wheelCollider = th::Ref<th::WheelCollider>(wheel);
    truck.wheels.push_back(&game);
  }
  // These indices rely on the first four slots being front left, front right, rear left and rear
  // right; reordering the table would swap the wheels' roles.
  controller.FrontLeftWheelCollider = th::Ref<TRK_WheelCollider>(truck.wheels[0]);
  controller.FrontRightWheelCollider = th::Ref<TRK_WheelCollider>(truck.wheels[1]);
  controller.RearLeftWheelCollider = th::Ref<TRK_WheelCollider>(truck.wheels[2]);
  controller.RearRightWheelCollider = th::Ref<TRK_WheelCollider>(truck.wheels[3]);
  for (size_t i = 4; i < truck.wheels.size(); ++i) {
    controller.ExtraRearWheelsCollider.emplace_back(truck.wheels[i]);
    truck.wheels[i]->RotateMe = def.extraAxleSteers;
  }

  // The result holds plain pointers to objects living in the world, so they are usable only while
  // those objects exist.
  truck.root = &root;
  truck.body = &body;
  truck.controller = &controller;
  return truck;
}

}  // namespace game
