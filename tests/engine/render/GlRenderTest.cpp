/*
 * Draws small scenes and overlays with the real GL renderer in a hidden window, then judges the
 * result by a few read-back pixels or by the renderer's own counters. A test places its objects in
 * the fixture's world and steps it, which is when the drawing happens; pixels read afterwards
 * belong to the last step, so anything changed since does not show yet. Lit surfaces are judged by
 * comparing channels with one another, flat colours by limits. Loops over cases reuse one world,
 * so a case has to remove its object before the next begins.
 */
#include <filesystem>

#include "engine/core/World.h"
#include "content/models/Models.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/render/GlFixture.h"

namespace th {
namespace {

TEST_F(GlWorld, SkyAboveTerrainBelowAndAMeshInFront) {
  GameObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  auto& camera = eye.addComponent<Camera>();
  camera.setBackgroundColor(Color{0.2f, 0.4f, 0.9f, 1});
  eye.transform().setPosition({50, 6, 10});
  // Fog would mix its own colour into the ground, while the checks below rely on the materials'
  // channels.
  world.system<RenderSystem>().settings().fog = false;

  auto& ground = world.createObject("Terrain").addComponent<Terrain>();
  ground.setHeights(2, 400, {0, 0, 0, 0});
  auto grass = std::make_shared<Material>(std::string(shaders::kTerrain));
  grass->setColor(Color{0.2f, 0.8f, 0.2f, 1});
  ground.setSharedMaterial(grass);

  GameObject& box = world.createObject("Box");
  box.transform().setPosition({50, 6, 20});
  auto red = std::make_shared<Material>(std::string(shaders::kUnlit));
  red->setColor(Color::red());
  box.addComponent<MeshRenderer>(Mesh::cube(), red);

  for (int i = 0; i < 3; ++i) world.step(kFrame);
  const auto pixels = gl->readPixels();
  const Pixel sky = at(pixels, 20, 10), ground0 = at(pixels, 20, kHeight - 10), centre = at(pixels, kWidth / 2, kHeight / 2);
  // The background's 0.9 blue is about 230 and its 0.2 red is 51, so the limits leave 30 to 50
  // levels to spare.
  EXPECT_GT(sky.b, 180);
  EXPECT_LT(sky.r, 80);
  // Comparing channels with each other, not with the material's 0.8 green, keeps the check valid
  // at whatever brightness the lighting gives the ground.
  EXPECT_GT(ground0.g, ground0.b) << "terrain at the bottom";
  EXPECT_GT(ground0.g, ground0.r);
  EXPECT_GT(centre.r, 200) << "the red box straight ahead";
  EXPECT_LT(centre.g, 40);
  EXPECT_GT(gl->drawCalls(), 0);

  // The window stays 640 x 360 while the 3D image shrinks. An image left unstretched at 320 x 180
  // in the lower left corner would end at column 319, one short of the sampled pixel.
  world.system<RenderSystem>().settings().renderScale = 0.5f;
  world.step(kFrame);
  EXPECT_GT(at(gl->readPixels(), kWidth / 2, kHeight / 2).r, 200) << "half-resolution 3D still fills the window";

  const auto file = std::filesystem::temp_directory_path() / "th_gl_scene.png";
  EXPECT_TRUE(gl->saveScreenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(GlWorld, EnglishAndChineseTextAreBothDrawn) {
  // The painter runs while a frame is drawn, so it has to be registered before the step. No camera
  // exists here, which leaves the two lines of text as the only thing to light pixels.
  gl->addOverlay([](World&, OverlayPainter& p) {
    p.text("Timber haul", 20, 250, 48, Color::white());
    p.text("木材运输", 20, 80, 48, Color::white());
  });
  world.step(kFrame);
  const auto pixels = gl->readPixels();
  // Screen y runs up for the painter and down in the read-back rows.
  auto litIn = [&](int top, int bottom) {
    int lit = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (at(pixels, x, y).r > 128) ++lit;
    return lit;
  };
  // Rows 60 to 119 are screen y 299 down to 240, which takes in the line placed at y 250. The next
  // band, y 129 down to 70, does not overlap it, so neither script can pass on the other's pixels.
  EXPECT_GT(litIn(kHeight - 300, kHeight - 240), 300) << "Latin glyphs from DejaVu Sans";
  EXPECT_GT(litIn(kHeight - 130, kHeight - 70), 300) << "Chinese glyphs from the WenQuanYi fallback";
  // Lit pixels cannot tell which font drew them, so the log is searched for a font file that
  // failed to open.
  EXPECT_FALSE(world.log().contains("cannot open"));
  const auto file = std::filesystem::temp_directory_path() / "th_gl_text.png";
  EXPECT_TRUE(gl->saveScreenshot(file));
}

TEST_F(GlWorld, WaterParticlesAndOurModelsDrawWhereTheyStand) {
  GameObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  auto& camera = eye.addComponent<Camera>();
  camera.setBackgroundColor(Color{0.2f, 0.4f, 0.9f, 1});
  eye.transform().setPosition({0, 5, -10});
  eye.transform().setEulerAngles({15, 0, 0});
  world.system<RenderSystem>().settings().fog = false;

  auto& ground = world.createObject("Terrain").addComponent<Terrain>();
  ground.setHeights(2, 200, {0, 0, 0, 0});
  ground.transform().setPosition({-100, 0, -100});
  auto grass = std::make_shared<Material>(std::string(shaders::kTerrain));
  grass->setColor(Color{0.2f, 0.8f, 0.2f, 1});
  ground.setSharedMaterial(grass);

  GameObject& pond = world.createObject("Water");
  // The small lift keeps the water above the flat ground; at equal height the two surfaces would
  // compete in the depth test.
  pond.transform().setPosition({-8, 0.1f, 8});
  auto water = std::make_shared<Material>(std::string(shaders::kWater));
  water->setColor(Color{0.1f, 0.3f, 0.85f, 0.8f});
  pond.addComponent<MeshRenderer>(Mesh::plane(10, 8), water);

  GameObject& chimney = world.createObject("Smoke");
  chimney.transform().setPosition({0, 8, 10});
  // Turning -90 degrees about X points the emitter's forward axis straight up.
  chimney.transform().setEulerAngles({-90, 0, 0});
  auto& smoke = chimney.addComponent<ParticleEmitter>();
  smoke.setColor(Color{0.95f, 0.95f, 0.95f, 0.95f});
  smoke.setStartSize(2.5f);
  smoke.setRate(60);
  smoke.setSpeed(0.5f);

  GameObject& truck = content::models::buildTruck(world);
  truck.transform().setPositionAndRotation({7, 0, 10}, Quaternion::euler(0, 180, 0));  // facing the camera
  content::models::truckTyreMaterial(truck)->setFloat(props::kBlend, 1);
  content::models::buildPine(world, {14, 0, 30});

  // Thirty frames make half a second: at 60 a second about 30 particles appear, well over the 10
  // asked for, and at speed 0.5 the oldest has moved about 0.25 units. That keeps the smoke around
  // the point sampled at y 8.3.
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  ASSERT_GT(smoke.particleCount(), 10u);
  const auto pixels = gl->readPixels();
  // Projects a world point with the camera that drew the frame. Viewport y runs up and rows run
  // down, hence 1 - v.y. There is no bounds check, so the point must lie in front of the camera
  // and inside the view. The parameter hides the fixture's own world in here.
  auto pixelOf = [&](Vector3 world) {
    const Vector3 v = camera.worldToViewportPoint(world);
    return at(pixels, static_cast<int>(v.x * kWidth), static_cast<int>((1 - v.y) * kHeight));
  };
  const Pixel pondPixel = pixelOf({-8, 0.1f, 8}), grassPixel = pixelOf({8, 0, 2});
  EXPECT_GT(pondPixel.b, pondPixel.g) << "water is blue over the green ground";
  EXPECT_GT(pondPixel.b, pondPixel.r);
  EXPECT_GT(grassPixel.g, grassPixel.b) << "ground beside the pond";
  // The sky's red is 51 and the smoke's about 242, so 150 separates them even where the smoke is
  // thin.
  const Pixel smokePixel = pixelOf({0, 8.3f, 10});
  EXPECT_GT(smokePixel.r, 150) << "pale smoke over the blue sky";
  // The truck is turned to face the camera, so its front lies at a smaller z than its origin at
  // 10. The margin of 40 rules out grey or white parts, whose channels are nearly equal.
  const Pixel cab = pixelOf({7, 2.1f, 6.0f});
  EXPECT_GT(cab.r, cab.b + 40) << "the truck's red bonnet";
  EXPECT_GT(cab.r, cab.g + 40);
  const Pixel foliage = pixelOf({14, 6, 30});
  EXPECT_GT(foliage.g, foliage.b) << "pine foliage in front of the sky";
  EXPECT_TRUE(gl->saveScreenshot(std::filesystem::temp_directory_path() / "th_gl_water_particles.png"));
}

/// A unit cube, red but for its green face towards -Z.
MeshPtr cubeGreenTowardsMinusZ() {
  MeshPtr cube = Mesh::cube();
  std::vector<Color> colors(cube->vertexCount(), Color::red());
  // The cube's normals run along the axes, so z is -1 on the wanted face and 0 or 1 elsewhere.
  // This relies on faces not sharing vertices, as a vertex has one normal and one colour.
  for (size_t i = 0; i < colors.size(); ++i)
    if (cube->normals()[i].z < -0.5f) colors[i] = Color::green();
  cube->setColors(std::move(colors));
  return cube;
}

TEST_F(GlWorld, BackFacesOfClosedMeshesAloneAreLeftOut) {
  GameObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  auto& camera = eye.addComponent<Camera>();
  camera.setBackgroundColor(Color{0.2f, 0.2f, 0.9f, 1});
  world.system<RenderSystem>().settings().fog = false;
  // The cubes use an untinted material so that their vertex colours show; the planes are unpainted
  // and take their red from the material instead.
  auto plain = std::make_shared<Material>(std::string(shaders::kUnlit));
  auto bothSides = plain->instance();
  bothSides->setDoubleSided(true);
  auto red = plain->instance();
  red->setColor(Color::red());
  const MeshPtr cube = cubeGreenTowardsMinusZ();

  enum Seen { kSky, kRed, kGreen };
  struct Case {
    const char* what;
    MeshPtr mesh;
    MaterialPtr material;
    Vector3 position, euler, scale;
    Seen seen;
  };
  // The eye sits at the origin looking along +Z. Mirroring one axis reverses the triangles'
  // winding but leaves the green face nearest; negating all three also swaps near and far, so red
  // comes forward. From inside, only back faces are in view, hence sky unless the material is
  // double-sided. The two planes turn opposite sides to the eye and both must show, as an open
  // mesh has no inside to hide.
  const Case cases[] = {
      {"a closed cube ahead: its near face", cube, plain, {0, 0, 5}, {}, Vector3::one(), kGreen},
      {"the same mirrored", cube, plain, {0, 0, 5}, {}, {-1, 1, 1}, kGreen},
      {"the same turned inside out: its far face nearest", cube, plain, {0, 0, 5}, {}, -Vector3::one(), kRed},
      {"inside a closed cube", cube, plain, {}, {}, Vector3::one() * 4, kSky},
      {"inside a closed cube of a double-sided material", cube, bothSides, {}, {}, Vector3::one() * 4, kRed},
      {"an open plane, its underside", Mesh::plane(4), red, {0, 0, 5}, {-90, 0, 0}, Vector3::one(), kRed},
      {"an open plane, its top", Mesh::plane(4), red, {0, 0, 5}, {90, 0, 0}, Vector3::one(), kRed},
  };
  for (const Case& c : cases) {
    GameObject& shape = world.createObject("Shape");
    shape.transform().setPosition(c.position);
    shape.transform().setEulerAngles(c.euler);
    shape.transform().setLocalScale(c.scale);
    shape.addComponent<MeshRenderer>(c.mesh, c.material);
    world.step(kFrame);
    const Pixel p = at(gl->readPixels(), kWidth / 2, kHeight / 2);
    // Sky is the fallback: a blended or black pixel also counts as kSky, so the message prints the
    // raw channels.
    const Seen seen = p.r > 200 && p.g < 60 ? kRed : p.g > 200 && p.r < 60 ? kGreen : kSky;
    EXPECT_EQ(seen, c.seen) << c.what << ": " << p.r << "," << p.g << "," << p.b;
    // A frame without the shape ends the case, so the next cannot pass on what this one left
    // behind.
    world.destroy(shape);
    world.step(kFrame);
  }
}

TEST_F(GlWorld, FogGrowsFromItsStartToItsEndAndReachesFartherWhereAMaterialAsks) {
  GameObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.addComponent<Camera>().setBackgroundColor(Color::black());
  RenderSettings& settings = world.system<RenderSystem>().settings();
  settings.fogColor = Color{0, 0, 1, 1};
  settings.fogStart = 10;
  settings.fogEnd = 20;

  struct Case {
    const char* what;
    float distance, reach;
    bool fog;
    int minRed, maxRed;
  };
  // Fog grows linearly: at 15 it is (15 - 10) / (20 - 10) = 0.5, leaving red near 128. A reach of
  // 3 moves the start to 30, so a wall at 25 stays clear. A reach of 0 leaves the material's
  // property unset.
  const Case cases[] = {
      {"before the fog starts", 8, 0, true, 250, 255},
      {"halfway into the fog", 15, 0, true, 110, 145},
      {"past the fog's end", 25, 0, true, 0, 5},
      {"past the end, fog reaching three times farther", 25, 3, true, 250, 255},
      {"past the end, fog off", 25, 0, false, 250, 255},
  };
  for (const Case& c : cases) {
    settings.fog = c.fog;
    // A new material per case keeps the reach set by one case from carrying over into the next.
    auto red = std::make_shared<Material>(std::string(shaders::kUnlit));
    red->setColor(Color::red());
    if (c.reach > 0) red->setFloat(props::kFogReach, c.reach);
    GameObject& wall = world.createObject("Wall");
    // The face towards the camera stands at the case's distance.
    wall.transform().setPosition({0, 0, c.distance + 0.5f});
    wall.transform().setLocalScale({40, 40, 1});
    wall.addComponent<MeshRenderer>(Mesh::cube(), red);
    world.step(kFrame);
    const Pixel p = at(gl->readPixels(), kWidth / 2, kHeight / 2);
    EXPECT_GE(p.r, c.minRed) << c.what;
    EXPECT_LE(p.r, c.maxRed) << c.what;
    // Mixing full red with full blue keeps their sum at 255 whatever the share, so a different sum
    // means that another colour, such as the black background, got in.
    EXPECT_NEAR(p.r + p.b, 255, 4) << c.what << ": red fading into the blue fog";
    world.destroy(wall);
    world.step(kFrame);
  }
}

TEST_F(GlWorld, LoadingScenesAgainAndAgainFreesTheGpuCopiesOfTheirMeshes) {
  auto& scenes = world.addSystem<SceneManager>(world);
  const MeshPtr kept = Mesh::cube();  // held across loads, as a model store holds its parts
  auto material = std::make_shared<Material>();
  // Returns a scene builder that runs later, on each load. The box count is copied because the
  // parameter is gone by then; kept and material are held by reference and must outlive the last
  // load.
  const auto scene = [&](int boxes) {
    return [&, boxes](World& w) {
      GameObject& eye = w.createObject("Main Camera");
      eye.setTag("MainCamera");
      eye.addComponent<Camera>();
      eye.transform().setPosition({50, 20, -10});
      eye.transform().setEulerAngles({30, 0, 0});
      auto& ground = w.createObject("Terrain").addComponent<Terrain>();
      ground.setHeights(2, 100, {0, 0, 0, 0});
      w.createObject("Kept").addComponent<MeshRenderer>(kept, material).transform().setPosition({50, 1, 10});
      // Each box asks for its own cylinder, so the number of meshes grows with the number of
      // boxes; one shared mesh would make both scenes count the same.
      for (int i = 0; i < boxes; ++i) {
        auto& box = w.createObject("Box").addComponent<MeshRenderer>(Mesh::cylinder(), material);
        box.transform().setPosition({45.0f + 2 * static_cast<float>(i), 1, 5});
      }
    };
  };
  scenes.addScene("Field", scene(3));
  scenes.addScene("Yard", scene(5));

  std::vector<size_t> counts;
  for (int load = 0; load < 6; ++load) {
    scenes.loadScene(load % 2 == 0 ? "Field" : "Yard");
    // The count is taken after a few frames, once the new scene has been drawn and the old one's
    // meshes have had a chance to go.
    for (int i = 0; i < 3; ++i) world.step(kFrame);
    counts.push_back(gl->gpuMeshCount());
  }
  // Without a difference between the scenes, the equalities below could hold even if the count
  // never followed what is drawn.
  ASSERT_GT(counts[1], counts[0]) << "the yard's extra boxes are on the GPU";
  // Loads 2 and 4 are compared with load 0, and 3 and 5 with load 1, the same scene each time. One
  // mesh left over per load would already show at load 2.
  for (size_t i = 2; i < counts.size(); ++i) EXPECT_EQ(counts[i], counts[i % 2]) << "load " << i;
}

}  // namespace
}  // namespace th
