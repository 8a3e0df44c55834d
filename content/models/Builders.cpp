/*
 * Assembles trucks, trees, rocks and logs from meshes and materials that the world's ModelKit
 * hands out by name. A truck or a tree is a root with child parts, while a rock or a log is one
 * object with its own renderer. Trees, rocks and logs are modelled at a fixed size and scaled to
 * the requested one. crownOf holds the crown's dimensions, and Shapes.cpp builds the foliage
 * meshes from them, so callers and the drawn crown agree.
 */
#include "content/models/Models.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace content::models {
namespace {

// Must match the height modelled in Shapes.cpp, since buildPine divides by it: a 9 m pine gets
// scale 9 / 12 = 0.75.
constexpr float kPineHeight = 12;
constexpr float kBirchHeight = 10;
// Keep equal to the count in Shapes.cpp; a larger value here would ask for a rock mesh that has no
// recipe, and ModelKit would draw a box.
constexpr int kRockVariants = 3;
constexpr float kLogRadius = 0.25f;

using th::Vector3;

th::GameObject& part(th::World& world, const char* name, th::Transform& parent, Vector3 local, const std::string& mesh,
                     const th::MaterialPtr& material) {
  th::GameObject& object = world.createObject(name, &parent);
  object.transform().setLocalPosition(local);
  object.addComponent<th::MeshRenderer>(ModelKit::of(world).mesh(mesh), material);
  return object;
}

// Has no renderer: it marks a point that moves with its parent.
th::GameObject& empty(th::World& world, const char* name, th::Transform& parent, Vector3 local) {
  th::GameObject& object = world.createObject(name, &parent);
  object.transform().setLocalPosition(local);
  return object;
}

th::GameObject& tree(th::World& world, const char* name, Vector3 position, float scale, const char* trunkMesh,
                     const char* trunkMaterial, const char* foliageMesh, const char* foliageMaterial,
                     th::Transform* parent) {
  ModelKit& kit = ModelKit::of(world);
  th::GameObject& root = world.createObject(name, parent);
  root.transform().setPosition(position);
  root.transform().setLocalScale(Vector3::one() * scale);
  part(world, "Trunk", root.transform(), {}, trunkMesh, kit.material(trunkMaterial));
  part(world, "Foliage", root.transform(), {}, foliageMesh, kit.material(foliageMaterial));
  return root;
}

}  // namespace

th::GameObject& buildTruck(th::World& world, th::Transform* parent) {
  ModelKit& kit = ModelKit::of(world);
  const th::MaterialPtr body = kit.material("TruckBody");
  // Each truck gets its own tyre material, so mud on one truck stays on it.
  const th::MaterialPtr tyre = kit.material("Tyre")->instance();
  th::GameObject& root = world.createObject("Truck", parent);
  th::Transform& t = root.transform();
  // Chassis, cab, glass and bed are modelled in the truck's own coordinates, so they sit at the
  // origin. Wheels, exhaust and winch are modelled around their own centres and need an offset.
  part(world, parts::kChassis, t, {}, "Truck/Chassis", body);
  part(world, parts::kCab, t, {}, "Truck/Cab", body);
  part(world, parts::kCabGlass, t, {}, "Truck/CabGlass", kit.material("CabGlass"));
  part(world, parts::kBed, t, {}, "Truck/Bed", body);
  const float axles[3] = {TruckSize::kFrontAxle, TruckSize::kMiddleAxle, TruckSize::kRearAxle};
  // i / 2 picks the axle and i % 2 the side, matching the order of kWheels: i = 3 gives the middle
  // axle (z -1.3) at x +1.0, which is Wheel_MR.
  for (int i = 0; i < 6; ++i) {
    const float side = i % 2 == 0 ? -TruckSize::kHalfTrack : TruckSize::kHalfTrack;
    th::GameObject& wheel = part(world, parts::kWheels[i], t, {side, TruckSize::kAxleHeight, axles[i / 2]}, "Truck/Tyre", tyre);
    // A child of the wheel, so it turns with it.
    part(world, "Hub", wheel.transform(), {}, "Truck/Hub", body);
  }
  th::GameObject& exhaust = part(world, parts::kExhaust, t, {0.95f, 2.45f, 1.45f}, "Truck/Exhaust", body);
  // The pipe's collar is centred 1.15 up and 0.1 tall, so 1.2 is exactly its top.
  empty(world, parts::kExhaustTip, exhaust.transform(), {0, 1.2f, 0});
  th::GameObject& winch = part(world, parts::kWinch, t, {0, 1.85f, 0.8f}, "Truck/Winch", body);
  // The winch's side plate ends at x 0.50, so 0.53 puts the arm just outside it.
  part(world, parts::kCrank, winch.transform(), {0.53f, 0, 0}, "Truck/Crank", body);
  empty(world, parts::kCableAnchor, winch.transform(), {0, 0.22f, 0});
  return root;
}

th::MaterialPtr truckTyreMaterial(th::GameObject& truck) {
  // Any wheel would do, because all six were given the same material instance.
  th::Transform* wheel = truck.transform().find(parts::kWheels[0]);
  if (!wheel) return nullptr;
  auto* renderer = wheel->gameObject().getComponent<th::MeshRenderer>();
  return renderer ? renderer->sharedMaterial() : nullptr;
}

std::vector<CrownPiece> crownOf(std::string_view tree) {
  // Cones run from the bottom up and overlap: 2 to 7, 4.95 to 9.45, then 8 to 12, the full
  // modelled height. The foliage builders keep one tint per piece, so a new piece needs a new
  // entry there.
  if (tree == "Pine") return {{false, {0, 4.5f, 0}, 3.0f, 5.0f}, {false, {0, 7.2f, 0}, 2.4f, 4.5f}, {false, {0, 10.0f, 0}, 1.6f, 4.0f}};
  if (tree == "Birch") return {{true, {0, 7.2f, 0}, 2.2f, 0}, {true, {0.9f, 8.6f, 0.4f}, 1.7f, 0}, {true, {-0.8f, 6.4f, -0.7f}, 1.6f, 0}};
  return {};
}

th::GameObject& buildPine(th::World& world, Vector3 position, float height, th::Transform* parent) {
  return tree(world, "Pine", position, height / kPineHeight, "Pine/Trunk", "Bark", "Pine/Foliage", "Pine", parent);
}

th::GameObject& buildBirch(th::World& world, Vector3 position, float height, th::Transform* parent) {
  return tree(world, "Birch", position, height / kBirchHeight, "Birch/Trunk", "BirchBark", "Birch/Foliage", "Birch",
              parent);
}

th::GameObject& buildRock(th::World& world, Vector3 position, float size, int variant, th::Transform* parent) {
  ModelKit& kit = ModelKit::of(world);
  // The remainder keeps the sign of a negative variant, hence the second step: -1 gives -1, then
  // 2.
  const int shape = ((variant % kRockVariants) + kRockVariants) % kRockVariants;
  th::GameObject& rock = world.createObject("Rock", parent);
  rock.transform().setPosition(position);
  rock.transform().setLocalScale(Vector3::one() * size);
  rock.addComponent<th::MeshRenderer>(kit.mesh("Rock/" + std::to_string(shape)), kit.material("Rock"));
  return rock;
}

th::GameObject& buildLog(th::World& world, Vector3 position, th::Quaternion rotation, float length, th::Transform* parent) {
  ModelKit& kit = ModelKit::of(world);
  th::GameObject& log = world.createObject("Log", parent);
  // The lift is along world up whatever the rotation, so a level log rests on the ground instead
  // of being half sunk.
  log.transform().setPositionAndRotation(position + Vector3::up() * kLogRadius, rotation);
  // The mesh is 1 m long along Z, so scaling that axis alone leaves the thickness unchanged.
  log.transform().setLocalScale({1, 1, length});
  log.addComponent<th::MeshRenderer>(kit.mesh("Log"), kit.material("Log"));
  return log;
}

}  // namespace content::models
