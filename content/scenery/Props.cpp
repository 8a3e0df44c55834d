#include "content/scenery/Props.h"

#include <algorithm>
#include <cmath>

#include "content/models/Models.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/camera/MenuDressing.h"

namespace content::scenery {

namespace {
constexpr float kGroundThickness = 1;
/// The track sits a hair above the grass so the two never fight for the same pixels.
constexpr float kTrackLift = 0.02f;
const th::Color kDirt{0.45f, 0.36f, 0.26f, 1};
/// Share of the forest that is birch; the rest is pine.
constexpr float kBirchShare = 0.3f;
constexpr float kMinTreeHeight = 9, kMaxTreeHeight = 16;
constexpr float kMinRockSize = 0.8f, kMaxRockSize = 2.4f;
constexpr float kLogRadius = 0.25f;
constexpr float kWidestOpening = 150;

/// Degrees between two bearings, 0..180.
float bearingGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}
}  // namespace

th::GameObject& meshObject(th::World& world, const std::string& name, th::MeshPtr mesh, th::Vector3 position,
                           th::Transform* parent) {
  th::GameObject& object = world.createObject(name, parent);
  object.transform().setPosition(position);
  object.addComponent<th::MeshRenderer>(std::move(mesh), models::ModelKit::of(world).material("TruckBody"));
  return object;
}

void buildGround(th::World& world, float size, float trackWidth, th::Color grass) {
  th::MeshBuilder ground;
  ground.box({size, kGroundThickness, size}, {{0, -kGroundThickness / 2, 0}}, grass);
  ground.box({trackWidth, kGroundThickness, size}, {{0, kTrackLift - kGroundThickness / 2, 0}}, kDirt);
  meshObject(world, "Ground", ground.build("Scenery/Ground"), {});
}

void plantForest(th::World& world, const ForestRing& ring) {
  th::GameObject& forest = world.createObject("Forest");
  th::Random random(ring.seed);
  // Some ground must stay for the trees whatever the wedge asks.
  const float openHalfAngle = std::min(ring.openHalfAngle, kWidestOpening);
  auto spot = [&]() -> th::Vector3 {
    for (;;) {
      const float bearing = random.range(0.0f, 360.0f);
      if (bearingGap(bearing, ring.openBearing) < openHalfAngle) continue;
      // Uniform over the ring's area, not crowded at its inner edge.
      const float r2 = random.range(ring.innerRadius * ring.innerRadius, ring.outerRadius * ring.outerRadius);
      const float r = std::sqrt(r2), a = bearing * th::mathf::Deg2Rad;
      return {ring.centre.x + std::sin(a) * r, 0, ring.centre.y + std::cos(a) * r};
    }
  };
  for (int i = 0; i < ring.trees; ++i) {
    const th::Vector3 at = spot();
    const float height = random.range(kMinTreeHeight, kMaxTreeHeight);
    th::GameObject& tree = random.value() < kBirchShare ? models::buildBirch(world, at, height, &forest.transform())
                                                       : models::buildPine(world, at, height, &forest.transform());
    tree.transform().setEulerAngles({0, random.range(0.0f, 360.0f), 0});
  }
  for (int i = 0; i < ring.rocks; ++i)
    models::buildRock(world, spot(), random.range(kMinRockSize, kMaxRockSize), i, &forest.transform());
}

void buildCameraAndSun(th::World& world, th::Vector3 position, th::Vector3 target, float fieldOfView,
                       th::Vector3 sunAngles, th::Color sunColour) {
  th::GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles(sunAngles);
  sun.addComponent<th::Light>().setColor(sunColour);

  th::GameObject& focus = world.createObject("CameraTarget");
  focus.transform().setPosition(target);
  th::GameObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition(position);
  camera.transform().lookAt(target);
  auto& lens = camera.addComponent<th::Camera>();
  lens.setFieldOfView(fieldOfView);
  if (auto* render = world.findSystem<th::RenderSystem>()) {
    // A stage narrows the fog to its quality's view distance; the title shots see the whole forest.
    const th::RenderSettings open;
    render->settings().fogStart = open.fogStart;
    render->settings().fogEnd = open.fogEnd;
    // The far forest fades into the fog, so the sky behind it takes the fog's colour.
    lens.setBackgroundColor(render->settings().fogColor);
  }
  camera.addComponent<game::lookat>().lookto = focus;
}

void buildLogPile(th::World& world, th::Vector3 position, int layers, int perLayer, float length) {
  th::GameObject& pile = world.createObject("LogPile");
  pile.transform().setPosition(position);
  const th::Quaternion alongX = th::Quaternion::euler(0, 90, 0);
  for (int layer = 0; layer < layers; ++layer) {
    const int count = perLayer - layer;
    for (int i = 0; i < count; ++i) {
      // Each row rests in the hollows of the one below.
      const float z = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 2 * kLogRadius;
      const float y = static_cast<float>(layer) * kLogRadius * std::sqrt(3.0f);
      models::buildLog(world, position + th::Vector3{0, y, z}, alongX, length, &pile.transform());
    }
  }
}

}  // namespace content::scenery
