/*
 * Runs the rendering side of a world without drawing to a window: culling, camera choice and
 * projection, mesh and material sharing, particles, figure IK and terrain. Most tests use a
 * fixture that owns a world with a render system and a tagged camera; they place objects, step the
 * world by a fixed frame and then read what the components and the last view recorded. Expected
 * values follow from the frame length, the rates and the sizes set in each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"

namespace th {
namespace {

// Fifty frames make one second; the particle counts below rest on this.
constexpr float kFrame = 0.02f;

/// Counts the visibility calls its object receives.
class VisibilityProbe : public Behaviour<VisibilityProbe> {
public:
  int becameVisible = 0, becameInvisible = 0, willRender = 0;
  void onBecameVisible() override { ++becameVisible; }
  void onBecameInvisible() override { ++becameInvisible; }
  void onWillRenderObject() override { ++willRender; }
};

class RenderWorld : public ::testing::Test {
protected:
  // The render system and camera belong to the world; the fixture keeps a reference and a pointer
  // that are valid as long as the world holds them.
  RenderWorld() : render(world.addSystem<RenderSystem>()) {
    GameObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    camera = &eye.addComponent<Camera>();
  }
  GameObject& makeCube(Vector3 at) {
    GameObject& o = world.createObject("Cube");
    o.transform().setPosition(at);
    o.addComponent<MeshRenderer>(Mesh::cube(), std::make_shared<Material>());
    return o;
  }
  World world;
  RenderSystem& render;
  Camera* camera = nullptr;
};

TEST_F(RenderWorld, CullingSendsVisibilityCallsOnChangeAndEachDrawnFrame) {
  GameObject& cube = makeCube({0, 0, 10});
  auto& probe = cube.addComponent<VisibilityProbe>();
  world.step(kFrame);
  world.step(kFrame);
  // Two frames in view give one change call but two render calls.
  EXPECT_EQ(probe.becameVisible, 1);
  EXPECT_EQ(probe.willRender, 2);
  EXPECT_TRUE(cube.getComponent<MeshRenderer>()->isVisible());

  cube.transform().setPosition({0, 0, -10});  // behind the camera
  world.step(kFrame);
  EXPECT_EQ(probe.becameInvisible, 1);
  EXPECT_EQ(probe.willRender, 2);

  // Moving from behind the camera to beyond the far plane is no change of visibility, so the count
  // stays at 1 until the plane is pushed out past the cube.
  cube.transform().setPosition({0, 0, camera->farClipPlane() + 50});  // past the far plane
  world.step(kFrame);
  EXPECT_EQ(probe.becameVisible, 1);
  camera->setFarClipPlane(2000);
  world.step(kFrame);
  EXPECT_EQ(probe.becameVisible, 2);
  EXPECT_EQ(render.lastView().meshes.size(), 1u);
}

TEST_F(RenderWorld, DisablingAVisibleRendererMakesItInvisible) {
  GameObject& cube = makeCube({0, 0, 10});
  auto& probe = cube.addComponent<VisibilityProbe>();
  world.step(kFrame);
  cube.getComponent<MeshRenderer>()->setEnabled(false);
  // Checked before the next step: disabling sends the call at once instead of waiting for culling.
  EXPECT_EQ(probe.becameInvisible, 1);
  world.step(kFrame);
  EXPECT_EQ(probe.willRender, 1);
  EXPECT_TRUE(render.lastView().meshes.empty());
}

TEST_F(RenderWorld, MainCameraPrefersTheTaggedOne) {
  GameObject& other = world.createObject("Other");
  auto& second = other.addComponent<Camera>();
  EXPECT_EQ(render.mainCamera(world), camera);
  // An inactive camera is passed over even though it has the tag, and the untagged one takes its
  // place.
  camera->gameObject().setActive(false);
  EXPECT_EQ(render.mainCamera(world), &second);
}

TEST_F(RenderWorld, CameraMapsWorldToViewport) {
  camera->transform().setPosition({0, 0, 0});
  // Viewport x and y run from 0 to 1 with the view's centre at 0.5, while z is the distance ahead
  // of the camera in world units.
  const Vector3 ahead = camera->worldToViewportPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(camera->worldToViewportPoint({3, 0, 10}).x, 0.5f);
  EXPECT_GT(camera->worldToViewportPoint({0, 3, 10}).y, 0.5f);
}

TEST(MeshVersion, TwoMeshesEditedAlikeNeverShareAVersion) {
  // The GPU keeps copies by address: a new mesh in a freed one's place must not look uploaded.
  std::vector<uint64_t> seen;
  for (int i = 0; i < 2; ++i) {
    // Each mesh is freed at the end of its pass, so the second may get the first one's address.
    // Both receive the same two edits, so a counter kept per mesh would give equal versions.
    auto mesh = std::make_unique<Mesh>();
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh->setTriangles({0, 1, 2});
    seen.push_back(mesh->version());
  }
  EXPECT_NE(seen[0], seen[1]);
}

TEST_F(RenderWorld, OwnMeshAndMaterialLeaveTheSharedOnesAlone) {
  auto shared = Mesh::cube();
  auto material = std::make_shared<Material>();
  auto& a = world.createObject("A").addComponent<MeshRenderer>(shared, material);
  auto& b = world.createObject("B").addComponent<MeshRenderer>(shared, material);
  // Read before a.mesh() is first called, since that call gives the renderer its own copy to edit.
  const uint64_t before = shared->version();
  std::vector<Vector3> moved = a.mesh().vertices();
  for (Vector3& v : moved) v.y -= 0.2f;
  a.mesh().setVertices(moved);
  a.material().setFloat(props::kBlend, 0.7f);
  EXPECT_EQ(shared->version(), before);
  EXPECT_EQ(b.sharedMesh(), shared);
  // The copy's version is higher than the shared mesh's, not merely different.
  EXPECT_GT(a.mesh().version(), before);
  // The cube's lowest point is at -0.5, and moving it down by 0.2 gives -0.7.
  EXPECT_NEAR(a.mesh().bounds().min().y, -0.7f, 1e-5f) << "bounds follow edited vertices";
  EXPECT_FLOAT_EQ(b.sharedMaterial()->getFloat(props::kBlend), 0.0f);
  EXPECT_FLOAT_EQ(a.material().getFloat(props::kBlend), 0.7f);
}

TEST(MaterialProperties, DefaultsAndTransparency) {
  Material m;
  EXPECT_FLOAT_EQ(m.getFloat(props::kSnowAmount), 0.0f);
  EXPECT_EQ(m.getColor(props::kSnowColor), Color::white());
  EXPECT_FALSE(m.transparent());
  // An alpha below 1 is enough to make an ordinary material transparent; the water material below
  // is transparent with its default colour.
  m.setColor(Color{1, 1, 1, 0.4f});
  EXPECT_TRUE(m.transparent()) << "a faded tree draws blended";
  EXPECT_TRUE(Material(std::string(shaders::kWater)).transparent());
}

TEST(MeshEdits, BadTrianglesAreDropped) {
  Mesh m;
  m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  // With three vertices, index 7 is out of range, so the triple 0, 1, 7 is dropped, and the last 2
  // is dropped because it does not complete a triangle.
  m.setTriangles({0, 1, 2, 0, 1, 7, 2});
  EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2}));
  // The normal follows (b - a) x (c - a), here (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
  m.recalculateNormals();
  EXPECT_NEAR(m.normals()[0].z, -1.0f, 1e-5f) << "clockwise from -Z faces -Z";
}

TEST_F(RenderWorld, ParticlesEmitAtTheRateAndDieAtTheirLifetime) {
  GameObject& pipe = world.createObject("Exhaust");
  auto& smoke = pipe.addComponent<ParticleEmitter>();
  smoke.setRate(50);
  smoke.setLifetime(0.5f);
  smoke.setSpeed(2);
  for (int i = 0; i < 10; ++i) world.step(kFrame);  // 0.2 s
  // 50 per second for 0.2 s makes 10; the tolerance allows one particle either way at the frame
  // boundaries.
  EXPECT_NEAR(static_cast<float>(smoke.particleCount()), 10.0f, 1.0f);
  // Particles of age 0 have not moved yet, so they are left out of the position check.
  for (const auto& p : smoke.particles())
    if (p.age > 0) {
      EXPECT_GT(p.position.z, 0.0f) << "thrown along forward";
    }
  // The total is now 1 s, twice the lifetime, so births and deaths balance at 50 x 0.5 = 25.
  for (int i = 0; i < 40; ++i) world.step(kFrame);
  EXPECT_NEAR(static_cast<float>(smoke.particleCount()), 25.0f, 1.5f) << "steady state: rate x lifetime";
  smoke.setEmitting(false);
  // 30 frames are 0.6 s, longer than the 0.5 s lifetime, so even the youngest particle has died.
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  EXPECT_EQ(smoke.particleCount(), 0u);
}

/// Reaches the figure's right hand to a wheel point from the IK callback.
class HandOnWheel : public Behaviour<HandOnWheel> {
public:
  Vector3 wheel;
  float weight = 1;
  int calls = 0;
  // Sets position, look-at and both weights again on each call, so a test can change the wheel or
  // the weight between frames and see the effect after the next step.
  void onAnimatorIK(int layer) override {
    EXPECT_EQ(layer, 0);
    ++calls;
    auto* animator = gameObject().getComponent<Animator>();
    animator->setIKPosition(IKGoal::RightHand, wheel);
    animator->setIKPositionWeight(IKGoal::RightHand, weight);
    animator->setLookAtPosition(wheel);
    animator->setLookAtWeight(weight);
  }
};

TEST_F(RenderWorld, FigureReachesItsGoalsFromTheIKCallback) {
  GameObject& driver = world.createObject("Driver");
  auto& figure = driver.addComponent<Animator>();
  auto& hands = driver.addComponent<HandOnWheel>();
  hands.wheel = {0.15f, 0.35f, 0.4f};
  world.step(kFrame);
  EXPECT_EQ(hands.calls, 1);
  // Measured after the first solve and compared after the second, which would reveal a bone that
  // stretches a little with each frame.
  const float upper = Vector3::distance(figure.joint(Animator::RightShoulder), figure.joint(Animator::RightElbow));
  EXPECT_NEAR(Vector3::distance(figure.joint(Animator::RightHand), hands.wheel), 0.0f, 1e-3f);
  world.step(kFrame);
  EXPECT_NEAR(Vector3::distance(figure.joint(Animator::RightShoulder), figure.joint(Animator::RightElbow)), upper, 1e-3f)
      << "bones keep their length";
  EXPECT_GT(Vector3::dot(figure.headForward(), (hands.wheel - figure.joint(Animator::Head)).normalized()), 0.99f);

  hands.wheel = {5, 5, 5};  // out of reach: the arm points at it, fully stretched
  world.step(kFrame);
  const Vector3 shoulder = figure.joint(Animator::RightShoulder);
  const Vector3 toHand = (figure.joint(Animator::RightHand) - shoulder).normalized();
  // The hand cannot arrive, so the direction from the shoulder is compared instead of the
  // distance.
  EXPECT_GT(Vector3::dot(toHand, (hands.wheel - shoulder).normalized()), 0.999f);

  hands.weight = 0;
  world.step(kFrame);
  EXPECT_NEAR(figure.joint(Animator::RightHand).y, -0.06f, 1e-4f) << "weight 0 leaves the rest pose";
}

TEST_F(RenderWorld, HandTurnsTowardsItsRotationGoalByWeight) {
  GameObject& driver = world.createObject("Driver");
  auto& figure = driver.addComponent<Animator>();
  // The figure is turned 30 degrees about Y and the grip adds 90 about Z, so an unposed hand is 90
  // degrees from the goal. Weights 0, 0.5 and 1 leave 90, 45 and 0.
  driver.transform().setEulerAngles({0, 30, 0});
  const Quaternion grip = Quaternion::euler(0, 30, 90);
  for (float weight : {0.0f, 0.5f, 1.0f}) {
    figure.setIKRotation(IKGoal::RightHand, grip);
    figure.setIKRotationWeight(IKGoal::RightHand, weight);
    world.step(kFrame);
    EXPECT_NEAR(Quaternion::angle(figure.endRotation(IKGoal::RightHand), grip), 90.0f * (1 - weight), 1e-2f);
  }
  // The left hand was given no goal, so it keeps the object's rotation.
  EXPECT_NEAR(Quaternion::angle(figure.endRotation(IKGoal::LeftHand), driver.transform().rotation()), 0.0f, 1e-3f);
}

TEST_F(RenderWorld, TerrainSamplesHeightsBetweenPoints) {
  GameObject& ground = world.createObject("Terrain");
  ground.transform().setPosition({100, 1, 100});
  auto& terrain = ground.addComponent<Terrain>();
  // Three samples a side over 20 units are 10 apart, with the single peak of 4 in the middle. The
  // object stands at y = 1, so the centre reads 4 + 1 = 5 and the halfway point 2 + 1 = 3.
  terrain.setHeights(3, 20, {0, 0, 0, 0, 4, 0, 0, 0, 0});
  EXPECT_NEAR(terrain.sampleHeight({110, 0, 110}), 5.0f, 1e-4f);
  EXPECT_NEAR(terrain.sampleHeight({105, 0, 110}), 3.0f, 1e-4f);
  EXPECT_NEAR(terrain.sampleHeight({-50, 0, -50}), 1.0f, 1e-4f) << "outside: the edge holds";
  EXPECT_LT(terrain.sampleNormal({105, 0, 110}).x, 0.0f) << "ground rising towards +X faces back towards -X";
  EXPECT_EQ(terrain.terrainMesh().vertexCount(), 9u);

  // Four samples a side need 16 heights and two are given. This is logged, yet the new resolution
  // is taken, and the point sampled below has height 0, leaving the object's own y of 1.
  terrain.setHeights(4, 20, {1, 2});
  EXPECT_TRUE(world.log().contains("Terrain"));
  EXPECT_EQ(terrain.resolution(), 4);
  EXPECT_FLOAT_EQ(terrain.sampleHeight({110, 0, 110}), 1.0f);
}

TEST_F(RenderWorld, TerrainChunksTileTheWholeFieldOnce) {
  auto& terrain = world.createObject("Terrain").addComponent<Terrain>();
  // 40 cells a side: two whole chunks and a narrow one at the far edges.
  constexpr int kSamples = 41;
  std::vector<float> heights;
  // A row has 41 samples and 41 % 7 is 6, so the pattern shifts from row to row and heights differ
  // along both directions.
  for (int i = 0; i < kSamples * kSamples; ++i) heights.push_back(static_cast<float>(i % 7));
  terrain.setHeights(kSamples, 80, heights);
  // Describes each triangle by the sum of its corners and its first corner's normal, so meshes
  // that number their vertices differently can be compared. The multiset keeps duplicates, which
  // makes a triangle present in two chunks show up.
  auto corners = [](const Mesh& mesh) {
    std::multiset<std::tuple<float, float, float, float>> out;
    const auto& t = mesh.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vector3 a = mesh.vertices()[t[i]], b = mesh.vertices()[t[i + 1]], c = mesh.vertices()[t[i + 2]];
      out.insert({a.x + b.x + c.x, a.y + b.y + c.y, a.z + b.z + c.z, mesh.normals()[t[i]].y});
    }
    return out;
  };
  std::multiset<std::tuple<float, float, float, float>> pieces;
  // merge() moves the entries over, repeated ones included, so nothing is hidden before the
  // comparison.
  for (const MeshPtr& chunk : terrain.chunks()) pieces.merge(corners(*chunk));
  EXPECT_EQ(terrain.chunks().size(), 9u);
  EXPECT_EQ(pieces, corners(terrain.terrainMesh())) << "every triangle once, with the whole field's normals";

  // The chunks were already read above, so pieces kept from the old heights would fail here.
  terrain.setHeights(kSamples, 80, std::vector<float>(heights.size(), 2.0f));
  EXPECT_FLOAT_EQ(terrain.chunks().front()->bounds().center.y, 2.0f) << "new heights reach the chunks";
}

TEST(RenderScale, FollowsQualityLevels) {
  EXPECT_FLOAT_EQ(renderScaleForQuality(0), 0.5f);
  EXPECT_FLOAT_EQ(renderScaleForQuality(1), 0.75f);
  EXPECT_FLOAT_EQ(renderScaleForQuality(2), 1.0f);
  // Levels above 2 stay at full scale.
  EXPECT_FLOAT_EQ(renderScaleForQuality(5), 1.0f);
}

}  // namespace
}  // namespace th
