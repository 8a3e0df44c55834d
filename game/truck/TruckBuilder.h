#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/vehicle/VehicleDef.h"

namespace th {
class Rigidbody;
}

namespace game {

class TRK_CarControllerV3;
class TRK_WheelCollider;

/// The stages' truck: the vehicle layer's drivetrain held to a loaded logging truck's 30 km/h.
th::VehicleDef truckVehicle();

/// A logging truck as the stages use it: about 10 t on four wheels, optionally with a pair of
/// extra rear wheels (one with `RotateMe` makes a steering middle axle).
struct TruckDef {
  th::Vector3 position;
  th::Quaternion rotation;
  /// Kilograms.
  float mass = 10000;
  bool extraRearAxle = false;
  /// The extra axle steers with half the front angle.
  bool extraAxleSteers = false;
  th::VehicleDef vehicle = truckVehicle();
};

struct Truck {
  th::GameObject* root = nullptr;
  th::Rigidbody* body = nullptr;
  TRK_CarControllerV3* controller = nullptr;
  /// Front left, front right, rear left, rear right, then the extra pair.
  std::vector<TRK_WheelCollider*> wheels;
};

/// Builds the truck tagged "Player" with its root at `def.position`; resting on level ground the
/// root is level with the wheels' bottoms. The body's box collider sits on the root itself, so
/// zones see the "Player" object enter.
Truck buildTruck(th::World& world, const TruckDef& def = {});

}  // namespace game
