/*
 * Holds the recipes that turn a part name into a low-polygon mesh and a material name into its
 * shader, tint and textures. make builds a new mesh on every call and look returns a copy; keeping
 * and sharing the results is ModelKit's job. Truck parts carry their paint in the mesh, which lets
 * them share one white material. Several measurements repeat those in Models.h and Builders.cpp
 * and have to be changed together with them.
 */
#include "content/models/Shapes.h"
#include "content/models/Models.h"

#include <array>
#include <functional>
#include <map>

#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

namespace content::models::shapes {
namespace {

using th::Color;
using th::MeshBuilder;
using th::PartPose;
using th::Quaternion;

// Builders.cpp wraps its variant by a count of its own, which must match this one.
constexpr int kRockVariants = 3;
// Also sets the roundness of the hubs and the winch drum.
constexpr int kTyreSides = 14;
constexpr int kPipeSides = 8;
constexpr int kTrunkSides = 6;
constexpr int kLogSides = 8;
constexpr float kRockJitter = 0.12f;
constexpr uint32_t kRockSeed = 7919;

// The truck's paint and trim.
constexpr Color kPaint{0.78f, 0.16f, 0.1f, 1};
constexpr Color kPaintDark{0.55f, 0.1f, 0.07f, 1};
// Opaque here; the see-through alpha of 0.35 comes from the "CabGlass" material.
constexpr Color kGlass{0.12f, 0.16f, 0.2f, 1};
constexpr Color kSteel{0.22f, 0.22f, 0.24f, 1};
constexpr Color kChrome{0.72f, 0.72f, 0.75f, 1};
constexpr Color kLamp{1.0f, 0.9f, 0.55f, 1};
constexpr Color kWood{0.55f, 0.4f, 0.25f, 1};
constexpr Color kCutWood{0.85f, 0.72f, 0.5f, 1};

PartPose at(float x, float y, float z) { return {{x, y, z}}; }
PartPose at(float x, float y, float z, Quaternion r) { return {{x, y, z}, r}; }
/// Turns a part built along Y to lie along X (axles, drums).
Quaternion alongX() { return Quaternion::euler(0, 0, 90); }
// Turns a part built along Y to lie along Z (fuel tank, logs).
Quaternion alongZ() { return Quaternion::euler(90, 0, 0); }

/// A hollow cab: walls around the window openings, so the crew shows through the glass and the
/// driver's eye sees out; the glass itself is the see-through "Truck/CabGlass".
th::MeshPtr cab() {
  MeshBuilder b;
  // The pieces meet edge to edge in truck coordinates: the roof's underside is at 3.0125 - 0.0875
  // = 2.925, where the back wall, the pillars and the window posts end. Moving one piece opens a
  // gap unless its neighbours follow.
  b.box({2.3f, 0.175f, 1.9f}, at(0, 3.0125f, 2.55f), kPaint);   // roof
  b.box({2.3f, 1.7f, 0.08f}, at(0, 2.075f, 1.64f), kPaint);     // back wall
  b.box({2.3f, 0.915f, 0.06f}, at(0, 1.7175f, 3.47f), kPaint);  // below the windscreen
  for (float x : {-1.105f, 1.105f}) {
    b.box({0.09f, 0.75f, 0.06f}, at(x, 2.55f, 3.47f), kPaint);    // windscreen pillars
    b.box({0.06f, 0.94f, 1.9f}, at(x, 1.73f, 2.55f), kPaint);     // doors below the windows
    // With the next box this leaves the side window open from z 2.1 to 3.3 and from y 2.2 to
    // 2.925, the size of the pane in cabGlass.
    b.box({0.06f, 0.725f, 0.5f}, at(x, 2.5625f, 1.85f), kPaint);  // behind the windows
    b.box({0.06f, 0.725f, 0.2f}, at(x, 2.5625f, 3.4f), kPaint);   // before the windows
  }
  b.box({2.2f, 0.2f, 0.35f}, at(0, 2.08f, 3.27f), kPaintDark);  // dashboard
  for (float x : {-0.55f, 0.55f}) {
    b.box({0.5f, 0.12f, 0.5f}, at(x, 1.76f, 2.2f), kSteel);  // seats
    // The backrest, then the pedestal, whose top at 1.7 meets the underside of the cushion.
    b.box({0.5f, 0.6f, 0.1f}, at(x, 2.12f, 1.9f), kSteel);
    b.box({0.2f, 0.5f, 0.3f}, at(x, 1.45f, 2.2f), kSteel);
  }
  b.box({2.1f, 0.9f, 1.1f}, at(0, 1.65f, 4.0f), kPaint);       // bonnet
  // The bonnet ends at z 4.55, so the grille and the headlamps reach slightly past it to stay
  // visible.
  b.box({1.6f, 0.7f, 0.05f}, at(0, 1.6f, 4.56f), kSteel);      // grille
  b.box({2.45f, 0.3f, 0.25f}, at(0, 1.05f, 4.6f), kSteel);     // bumper
  for (float x : {-0.8f, 0.8f}) b.box({0.3f, 0.2f, 0.05f}, at(x, 1.85f, 4.57f), kLamp);
  b.box({1.6f, 0.12f, 0.2f}, at(0, 3.15f, 3.3f), kLamp);       // roof lights
  b.box({2.3f, 0.12f, 1.9f}, at(0, 1.2f, 2.55f), kPaintDark);  // cab floor sill
  return b.build("Truck/Cab");
}

th::MeshPtr cabGlass() {
  MeshBuilder b;
  // Fits between the windscreen pillars, whose inner faces are at x 1.06 on either side: 2 * 1.06
  // = 2.12.
  b.box({2.12f, 0.75f, 0.02f}, at(0, 2.55f, 3.47f), kGlass);  // windscreen
  for (float x : {-1.105f, 1.105f}) b.box({0.02f, 0.725f, 1.2f}, at(x, 2.5625f, 2.7f), kGlass);
  return b.build("Truck/CabGlass");
}

th::MeshPtr chassis() {
  MeshBuilder b;
  for (float x : {-0.45f, 0.45f}) b.box({0.2f, 0.3f, 8.0f}, at(x, 0.95f, 0.5f), kSteel);
  // The z values and the height 0.55 repeat the axle positions in TruckSize. If they drift apart,
  // the wheels no longer sit on their axles.
  for (float z : {2.6f, -1.3f, -2.7f}) b.cylinder(0.08f, 2.1f, kPipeSides, at(0, 0.55f, z, alongX()), kSteel);
  b.cylinder(0.3f, 1.0f, kPipeSides, at(-0.85f, 0.85f, 1.0f, alongZ()), kChrome);  // fuel tank
  // One guard per side reaches over both rear axles. Its underside is at 1.22, which clears the
  // tyre tops at 1.1 by 0.12.
  for (float x : {-1.0f, 1.0f}) b.box({0.55f, 0.06f, 2.3f}, at(x, 1.25f, -2.0f), kSteel);  // mud guards
  return b.build("Truck/Chassis");
}

th::MeshPtr bed() {
  MeshBuilder b;
  b.box({2.4f, 0.15f, 4.8f}, at(0, 1.45f, -1.2f), kWood);
  for (float y : {1.8f, 2.3f, 2.8f}) b.box({2.4f, 0.14f, 0.1f}, at(0, y, 1.3f), kSteel);  // headboard
  for (float x : {-1.15f, 1.15f}) {
    b.box({0.12f, 1.6f, 0.12f}, at(x, 2.3f, 1.3f), kSteel);
    // The stakes start at 1.45, inside the deck whose top is 1.525, so no gap shows at their feet.
    for (float z : {-3.4f, -2.2f, -1.0f, 0.2f}) b.box({0.12f, 1.5f, 0.12f}, at(x, 2.2f, z), kSteel);
  }
  b.box({2.4f, 0.2f, 0.15f}, at(0, 1.3f, -3.6f), kSteel);  // tail beam
  // Tail lamps, set to stand out 0.04 behind the beam.
  for (float x : {-0.9f, 0.9f}) b.box({0.25f, 0.12f, 0.05f}, at(x, 1.3f, -3.69f), Color{0.8f, 0.1f, 0.1f, 1});
  return b.build("Truck/Bed");
}

th::MeshPtr tyre() {
  MeshBuilder b;
  // Radius and width repeat kWheelRadius and kWheelWidth. The mesh is centred on its axle so that
  // the wheel object can roll about local X.
  b.cylinder(0.55f, 0.45f, kTyreSides, at(0, 0, 0, alongX()));
  return b.build("Truck/Tyre");
}

th::MeshPtr hub() {
  MeshBuilder b;
  // Slightly longer than the tyre is wide (0.47 against 0.45), so the hub shows 0.01 on each face
  // instead of lying flush with it.
  b.cylinder(0.3f, 0.47f, kTyreSides, at(0, 0, 0, alongX()), kChrome);
  b.cylinder(0.1f, 0.55f, kPipeSides, at(0, 0, 0, alongX()), kSteel);
  return b.build("Truck/Hub");
}

th::MeshPtr exhaust() {
  MeshBuilder b;
  b.cylinder(0.09f, 2.3f, kPipeSides, at(0, 0, 0), kChrome);
  b.box({0.24f, 0.9f, 0.08f}, at(0, 0.3f, 0.1f), kSteel);  // heat shield
  // The collar's top, at 1.2, is where buildTruck puts the exhaust tip; move both together.
  b.cylinder(0.11f, 0.1f, kPipeSides, at(0, 1.15f, 0), kSteel);
  return b.build("Truck/Exhaust");
}

th::MeshPtr winch() {
  MeshBuilder b;
  b.cylinder(0.22f, 0.9f, kTyreSides, at(0, 0, 0, alongX()), kSteel);
  for (float x : {-0.47f, 0.47f}) b.box({0.06f, 0.6f, 0.6f}, at(x, 0, 0), kPaintDark);
  b.box({1.0f, 0.1f, 0.6f}, at(0, -0.3f, 0), kPaintDark);
  // The motor sits on the -X side, leaving +X free for the crank.
  b.cylinder(0.15f, 0.35f, kPipeSides, at(-0.68f, 0, 0, alongX()), kSteel);  // motor
  return b.build("Truck/Winch");
}

th::MeshPtr crank() {
  MeshBuilder b;
  // The origin lies near the arm's lower end, on the drum's axis, so turning the part about X
  // carries the handle round a circle of radius 0.35.
  b.box({0.05f, 0.4f, 0.06f}, at(0, 0.17f, 0), kChrome);
  b.cylinder(0.03f, 0.18f, kPipeSides, at(0.09f, 0.35f, 0, alongX()), Color{0.1f, 0.1f, 0.1f, 1});
  return b.build("Truck/Crank");
}

th::MeshPtr pineTrunk() {
  MeshBuilder b;
  // Centred at half its height, so the foot is at y 0 and the tree stands on its root's position.
  b.cylinder(0.3f, 12, kTrunkSides, at(0, 6, 0));
  return b.build("Pine/Trunk");
}

th::MeshPtr pineFoliage() {
  MeshBuilder b;
  // One tint and one side count per cone of crownOf("Pine"), bottom first; the loop indexes both
  // arrays without a check.
  const Color tints[] = {{0.85f, 0.95f, 0.85f, 1}, {0.95f, 1, 0.95f, 1}, Color::white()};
  const int sides[] = {7, 7, 6};
  int i = 0;
  for (const CrownPiece& cone : crownOf("Pine")) {
    // Each tier is turned 25 degrees further (0, 25, 50), so the cones' edges don't line up.
    b.cone(cone.radius, cone.height, sides[i], at(cone.centre.x, cone.centre.y, cone.centre.z, Quaternion::euler(0, 25.0f * i, 0)),
           tints[i]);
    ++i;
  }
  return b.build("Pine/Foliage");
}

th::MeshPtr birchTrunk() {
  // Ends at 9, inside the main ball of foliage, which is centred at 7.2 and reaches 9.4.
  MeshBuilder b;
  b.cylinder(0.2f, 9, kTrunkSides, at(0, 4.5f, 0), Color{0.92f, 0.91f, 0.86f, 1});
  const Color band{0.15f, 0.15f, 0.14f, 1};
  // The dark bands are 0.01 wider in radius than the trunk, so they show on its surface.
  for (float y : {1.1f, 2.3f, 3.0f, 4.4f, 5.6f, 6.9f}) b.cylinder(0.21f, 0.12f, kTrunkSides, at(0, y, 0), band);
  return b.build("Birch/Trunk");
}

th::MeshPtr birchFoliage() {
  MeshBuilder b;
  // One tint per ball of crownOf("Birch"), in the same order. The pieces' height is not read for
  // spheres.
  const Color tints[] = {Color::white(), {0.9f, 1, 0.9f, 1}, {0.95f, 0.95f, 0.85f, 1}};
  int i = 0;
  for (const CrownPiece& ball : crownOf("Birch")) {
    b.sphere(ball.radius, 3, 6, at(ball.centre.x, ball.centre.y, ball.centre.z), tints[i]);
    ++i;
  }
  return b.build("Birch/Foliage");
}

th::MeshPtr rock(int variant) {
  MeshBuilder b;
  // The half height is 0.5 * 0.7 = 0.35 around y 0.2, so before the jitter a rock spans -0.15 to
  // 0.55 and sits partly in the ground.
  PartPose pose = at(0, 0.2f, 0, Quaternion::euler(0, 40.0f * static_cast<float>(variant), 0));
  // Variants differ in turn, stretch and side count as well as in jitter: variant 2 is turned 80
  // degrees, 1.3 long in X and has 8 sides.
  pose.scale = {1.0f + 0.15f * static_cast<float>(variant), 0.7f, 0.9f};
  b.sphere(0.5f, 4, 6 + variant, pose);
  th::MeshPtr mesh = b.build("Rock/" + std::to_string(variant));
  // Works on the finished mesh. The seed depends on the variant alone, so a variant gets the same
  // shape every time it is built.
  th::jitterMesh(*mesh, kRockJitter, kRockSeed + static_cast<uint32_t>(variant));
  return mesh;
}

th::MeshPtr log() {
  MeshBuilder b;
  // Exactly 1 m long and centred, because buildLog uses the wanted length as the Z scale.
  b.cylinder(0.25f, 1.0f, kLogSides, at(0, 0, 0, alongZ()));
  for (float z : {-0.49f, 0.49f}) b.cylinder(0.235f, 0.02f, kLogSides, at(0, 0, z, alongZ()), kCutWood);
  return b.build("Log");
}

}  // namespace

th::MeshPtr make(std::string_view name) {
  // The keys are views of string literals, which live as long as this static table; a view of a
  // temporary string would dangle.
  static const std::map<std::string_view, std::function<th::MeshPtr()>> kRecipes = {
      {"Truck/Cab", cab},
      {"Truck/CabGlass", cabGlass},
      {"Truck/Chassis", chassis},
      {"Truck/Bed", bed},
      {"Truck/Tyre", tyre},
      {"Truck/Hub", hub},
      {"Truck/Exhaust", exhaust},
      {"Truck/Winch", winch},
      {"Truck/Crank", crank},
      {"Pine/Trunk", pineTrunk},
      {"Pine/Foliage", pineFoliage},
      {"Birch/Trunk", birchTrunk},
      {"Birch/Foliage", birchFoliage},
      {"Log", log},
  };
  if (auto it = kRecipes.find(name); it != kRecipes.end()) return it->second();
  // Rocks are not in the table because their recipe takes a variant. "Rock/2" is found here, while
  // "Rock/3" falls through to null.
  for (int v = 0; v < kRockVariants; ++v)
    if (name == "Rock/" + std::to_string(v)) return rock(v);
  return nullptr;
}

MaterialLook look(std::string_view name) {
  const std::string lit(th::shaders::kLit);
  static const std::map<std::string_view, MaterialLook> kLooks = {
      {"TruckBody", {true, lit, Color::white(), "", "", {1, 1}}},
      {"CabGlass", {true, lit, Color{1, 1, 1, 0.35f}, "", "", {1, 1}}},
      {"Tyre", {true, std::string(th::shaders::kTyre), Color::white(), "TyreClean", "TyreMuddy", {3, 1}}},
      {"Bark", {true, lit, Color{0.75f, 0.62f, 0.5f, 1}, "Bark", "", {2, 4}}},
      {"BirchBark", {true, lit, Color::white(), "", "", {1, 1}}},
      {"Pine", {true, lit, Color{0.35f, 0.6f, 0.3f, 1}, "Leaves", "", {2, 2}}},
      {"Birch", {true, lit, Color{0.6f, 0.85f, 0.4f, 1}, "Leaves", "", {2, 2}}},
      {"Rock", {true, lit, Color{0.55f, 0.54f, 0.52f, 1}, "", "", {1, 1}}},
      {"Log", {true, lit, Color{0.8f, 0.66f, 0.5f, 1}, "Bark", "", {2, 1}}},
  };
  if (auto it = kLooks.find(name); it != kLooks.end()) return it->second;
  // Still a usable look, with known false so that ModelKit can log the name and carry on with
  // grey.
  return MaterialLook{false, lit, Color{0.6f, 0.6f, 0.6f, 1}, "", "", {1, 1}};
}

}  // namespace content::models::shapes
