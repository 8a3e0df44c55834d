#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDef.h"
#include "engine/vehicle/WheelCollider.h"

namespace th::vehicletest {

/// A logging truck for tests and benchmarks: about 10 t, four wheels and optionally a pair of
/// extra rear axles (six wheels in all).
struct TestTruckDef {
  Vector3 position;
  Quaternion rotation;
  float mass = 10000;
  bool extraRearAxles = false;
  SuspensionCast suspensionCast = SuspensionCast::Ray;
  VehicleDef vehicle{};
};

struct TestTruck {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  VehicleController* controller = nullptr;
  /// Front left, front right, rear left, rear right, then the extra rear pair.
  std::vector<WheelCollider*> wheels;
};

/// Builds the truck with its root at `def.position`; resting at the suspension's target position
/// on level ground, the root is level with the wheels' bottoms.
TestTruck buildTestTruck(World& world, const TestTruckDef& def = {});

/// A square height field.
struct HeightFieldDef {
  int resolution = 65;
  /// Side length, metres; the field spans -size/2..size/2 on x and z.
  float size = 128;
  /// Height in metres at world x, z; flat at 0 when empty.
  std::function<float(float x, float z)> height;
};

TerrainCollider& buildHeightField(World& world, const HeightFieldDef& def = {});

/// Ground spots (x, z in metres) of `count` trees spread at random over a square of side `size`
/// centred on the origin, none closer than `clearRadius` to it, so a truck can start there.
std::vector<Vector2> treeSpots(float size, int count, uint32_t seed, float clearRadius = 0);

/// Stands `count` tree trunks (static capsules) on the terrain at treeSpots(); the terrain is one
/// built by buildHeightField, centred on the origin.
void scatterTrees(World& world, const TerrainCollider& terrain, int count, uint32_t seed, float clearRadius = 0);

/// The truck's tyre radius, metres.
inline constexpr float kTruckWheelRadius = 0.55f;
/// Tree trunk radius and height, metres.
inline constexpr float kTreeRadius = 0.3f, kTreeHeight = 8;

}  // namespace th::vehicletest
