/*
 * Composes the dusk sawmill scene from the shared scenery pieces and the truck and log models, all
 * of it through buildSawmillYard. The shed is built as one mesh in its own space and then placed,
 * while the truck's load is hung on the truck's transform. The camera position, the forest's open
 * bearing and the ring's inner radius depend on each other, so they have to be changed together.
 */
#include "content/models/Models.h"
#include "content/scenery/Props.h"
#include "content/scenery/Scenery.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Primitives.h"

namespace content::scenery {

namespace {

using th::Vector3;

const th::Color kPlank{0.5f, 0.36f, 0.22f, 1};
const th::Color kRoof{0.32f, 0.3f, 0.3f, 1};
const th::Color kWindowGlow{1.0f, 0.78f, 0.4f, 1};
const th::Color kSawdust{0.78f, 0.65f, 0.45f, 1};
const th::Color kDuskGrass{0.3f, 0.38f, 0.24f, 1};
const th::Color kDuskSun{1.0f, 0.72f, 0.5f, 1};

constexpr Vector3 kCameraAt{-13, 4.5f, 12};
constexpr Vector3 kCameraLooksAt{1.5f, 1.2f, -1};
constexpr float kCameraFov = 45;
// Bearing of the camera from the origin, where 0 is +Z: atan2(-13, 12) is about -47 degrees.
// Recompute it when kCameraAt moves, or trees may stand in the view.
constexpr float kCameraBearing = -47;
/// A low sun in the west: the last evening before the sawmill closes for winter.
constexpr Vector3 kSunAngles{14, 70, 0};
constexpr float kGroundSize = 400, kTrackWidth = 7;
constexpr Vector3 kShedAt{9, 0, -6};
constexpr float kLoadLength = 6;

/// The sawmill shed: plank walls, a pitched roof, a lit window and a heap of sawdust.
th::MeshPtr shedMesh() {
  th::MeshBuilder b;
  b.box({10, 5, 7}, {{0, 2.5f, 0}}, kPlank);
  // Each slab reaches 2.15 * cos 33, about 1.8, to either side of its centre, so the two nearly
  // meet at z = 0 and overhang the wall face at 3.5 slightly.
  for (float side : {-1.0f, 1.0f})
    b.box({10.6f, 0.2f, 4.3f}, {{0, 6.1f, side * 1.85f}, th::Quaternion::euler(side * 33, 0, 0)}, kRoof);
  b.box({10, 2.4f, 0.2f}, {{0, 5.6f, 0}}, kPlank);
  // The panes start at z = 3.505, just proud of the wall face at 3.5, so the wall does not hide
  // them.
  for (float x : {-3.0f, 0.0f}) b.box({1.4f, 1.0f, 0.05f}, {{x, 3.2f, 3.53f}}, kWindowGlow);
  b.box({2.6f, 3.2f, 0.05f}, {{3.2f, 1.6f, 3.53f}}, kRoof);  // the log door
  b.cone(2.2f, 1.6f, 8, {{-7, 0.8f, 2}}, kSawdust);
  return b.build("Scenery/Sawmill");
}

/// The truck parked by the shed, the last load still on its bed.
void buildLoadedTruck(th::World& world) {
  th::GameObject& truck = models::buildTruck(world);
  truck.transform().setEulerAngles({0, 15, 0});
  for (int layer = 0; layer < 2; ++layer)
    for (int i = 0; i < 4 - layer; ++i) {
      // Four logs lie at -0.75, -0.25, 0.25 and 0.75, and the three above them at -0.5, 0 and 0.5,
      // over the gaps.
      const float x = (static_cast<float>(i) - static_cast<float>(3 - layer) / 2) * 0.5f;
      th::Transform& log =
          models::buildLog(world, {}, th::Quaternion::identity(), kLoadLength, &truck.transform()).transform();
      // The local pose replaces the one given to buildLog, so the load follows the truck's 15
      // degree turn.
      log.setLocalPosition({x, 1.8f + 0.43f * static_cast<float>(layer), -1.2f});
      log.setLocalRotation(th::Quaternion::identity());
    }
}

}  // namespace

void buildSawmillYard(th::World& world) {
  buildGround(world, kGroundSize, kTrackWidth, kDuskGrass);
  meshObject(world, "Sawmill", shedMesh(), kShedAt);
  buildLoadedTruck(world);
  // Rows of 7, 6, 5 and 4 logs, then rows of 5, 4 and 3 for the second pile.
  buildLogPile(world, {-6, 0, -4}, 4, 7, 6);
  buildLogPile(world, {3, 0, 7}, 3, 5, 6);
  plantForest(world, {.centre = {0, 0}, .innerRadius = 22, .openBearing = kCameraBearing, .openHalfAngle = 50,
                      .trees = 110, .seed = 11});
  buildCameraAndSun(world, kCameraAt, kCameraLooksAt, kCameraFov, kSunAngles, kDuskSun);
}

}  // namespace content::scenery
