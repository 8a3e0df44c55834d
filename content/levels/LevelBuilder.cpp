/*
 * Turns a LevelDef into scene objects: the ground first, then the track's dressing and the forest
 * under it, then one root per stage with its contents. buildLevel drives the order, and the
 * helpers in the anonymous namespace each add one kind of thing. What ties them together is
 * groundHeight: terrain samples, trees, zones, mud and route points take their heights from it, so
 * they agree on where the ground is. Zones of every kind start as a triggerVolume, to which
 * buildStage adds the component and visuals that give it its meaning. Scattering draws from a
 * generator seeded by the level data.
 */
#include <algorithm>
#include <cmath>

#include "content/levels/Level.h"
#include "content/levels/StageEvents.h"
#include "content/levels/detail/Ground.h"
#include "content/models/Models.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/scene/Templates.h"
#include "engine/vehicle/GroundMaterial.h"
#include "game/camera/Foliage.h"
#include "game/stage/StageZones.h"
#include "game/story/TextTrigger.h"
#include "game/terrain/TerrainRand.h"
#include "game/terrain/VertexEditWater.h"
#include "game/terrain/VertexEditer.h"
#include "game/terrain/WheelMudder.h"
#include "game/truck/SoundPlayer.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace content::levels {

namespace {

constexpr const char* kPineTemplate = "Trees/Pine";
constexpr const char* kBirchTemplate = "Trees/Birch";
constexpr const char* kMudGround = "MudGround";
constexpr const char* kTreeTag = "Tree";
/// Tree templates are built this tall; copies are scaled to their drawn height.
constexpr float kTemplateHeight = 10;
constexpr float kTrunkRadius = 0.35f;
/// Attempts per wanted tree before a crowded area gives up.
constexpr int kTriesPerTree = 8;
/// Trees keep this far from water and mud.
constexpr float kTreeMargin = 2;
/// Metres per tile of the ground, dirt and mud textures.
constexpr float kGroundTile = 8;
constexpr float kMudTile = 3;
/// Metres between the vertices of mud and water surfaces.
constexpr float kSurfaceCell = 0.5f;
/// Mud lies this far above the ground under it, so it never flickers through.
constexpr float kMudLift = 0.04f;
/// Height of the mud and water volumes the wheels sense, metres.
constexpr float kVolumeHeight = 3;
/// The finish arch's posts, metres.
constexpr float kPostWidth = 0.4f;
constexpr float kBannerHeight = 0.8f;
constexpr float kCoolingPadHeight = 0.05f;
/// How much the grass tint varies across the ground.
constexpr float kTintVariation = 0.12f;
// Divides a position in metres inside sin and cos, so a full cycle is 2 pi x 37, about 232 m.
constexpr float kTintWavelength = 37;

const th::Color kFinishColour{0.95f, 0.8f, 0.15f, 1};
const th::Color kCoolingColour{0.3f, 0.6f, 1.0f, 0.35f};
const th::Color kFailColour{0.9f, 0.1f, 0.1f, 0.3f};
const th::Color kWaterColour{0.35f, 0.55f, 0.7f, 0.75f};

// Samples groundHeight on an n x n grid and gives the same heights to the drawn terrain and to its
// collider, so wheels meet the ground that is seen.
th::GameObject& buildTerrain(th::World& world, const LevelDef& level) {
  const TerrainDef& t = level.terrain;
  const int n = t.resolution;
  // n samples span n - 1 cells, so the resolution must be at least 2 or this divides by zero. With
  // size 400 and resolution 5, half is 200 and cell is 100: samples run from -200 to 200.
  const float half = t.size / 2, cell = t.size / static_cast<float>(n - 1);
  std::vector<float> heights(static_cast<size_t>(n) * static_cast<size_t>(n));
  std::vector<th::Color> colours(heights.size());
  const th::Color grass{level.grass.x, level.grass.y, level.grass.z, 0};
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const th::Vector2 p{-half + static_cast<float>(x) * cell, -half + static_cast<float>(z) * cell};
      // Row by row, z outer and x inner: the order TerrainDef describes as rows along +Z.
      const size_t i = static_cast<size_t>(z) * static_cast<size_t>(n) + static_cast<size_t>(x);
      heights[i] = groundHeight(level, p);
      // The sine and cosine product stays within -1..1, so shade stays within 0.88..1 and the tint
      // is only ever darkened.
      const float shade = 1 - kTintVariation * (0.5f + 0.5f * std::sin(p.x / kTintWavelength) * std::cos(p.y / kTintWavelength));
      // The fourth channel carries the dirt weight of this vertex; the grass colour's own 0 there
      // is not used.
      colours[i] = {grass.r * shade, grass.g * shade, grass.b * shade, dirtWeight(t, p)};
    }
  th::GameObject& ground = world.createObject("Terrain");
  // Samples count from the corner at (-half, -half), so the object moves there to leave the ground
  // centred on the origin.
  ground.transform().setPosition({-half, 0, -half});
  auto& kit = models::ModelKit::of(world);
  auto& terrain = ground.addComponent<th::Terrain>();
  // Must come before the heights are moved into the collider below; after that move the vector no
  // longer holds the samples.
  terrain.setHeights(n, t.size, heights);
  terrain.setColors(std::move(colours));
  auto look = material(std::string(th::shaders::kTerrain), "Ground", th::Color::white(), kit.texture("Grass"), kGroundTile);
  look->setTexture(th::props::kMudTex, kit.texture("Dirt"));
  terrain.setSharedMaterial(look);
  auto& solid = ground.addComponent<th::TerrainCollider>();
  solid.resolution = n;
  solid.size = {t.size, 0, t.size};
  solid.heights = std::move(heights);
  // Comes last, once resolution, size and heights are set, so the collider refreshes from the
  // complete set.
  solid.refresh();
  return ground;
}

// Gives a template its tag and a trunk collider. The capsule is centred at half the template's
// height, so it starts at the root's origin, which scatterTrees puts on the ground.
void treeTemplate(th::GameObject& root) {
  root.setTag(kTreeTag);
  auto& trunk = root.addComponent<th::CapsuleCollider>();
  trunk.radius = kTrunkRadius;
  trunk.height = kTemplateHeight;
  trunk.center = {0, kTemplateHeight / 2, 0};
}

void addTreeTemplates(th::Templates& templates) {
  // Runs once for each tree group, so a template that is already there must not be added again.
  if (!templates.has(kPineTemplate))
    templates.add(kPineTemplate, [](th::World& world, th::GameObject& root) {
      addFoliage(models::buildPine(world, {}, kTemplateHeight, &root.transform()), "Pine");
      treeTemplate(root);
    });
  if (!templates.has(kBirchTemplate))
    templates.add(kBirchTemplate, [](th::World& world, th::GameObject& root) {
      addFoliage(models::buildBirch(world, {}, kTemplateHeight, &root.transform()), "Birch");
      treeTemplate(root);
    });
}

/// A random point at most `band` metres beyond `clear` from a random spot of the track.
th::Vector2 besideTrack(const std::vector<th::Vector2>& track, th::Random& random, float clear, float band) {
  const size_t segment = static_cast<size_t>(random.range(0, static_cast<int>(track.size()) - 1));
  // The clamp keeps the index valid when the last point is the one drawn; a and b are then the
  // same point.
  const th::Vector2 a = track[segment], b = track[std::min(segment + 1, track.size() - 1)];
  const float t = random.range(0.0f, 1.0f);
  // Two equal points have no direction, so X stands in for it and the division by zero is avoided.
  const th::Vector2 dir = (b - a).magnitude() > 0 ? (b - a) / (b - a).magnitude() : th::Vector2{1, 0};
  const float side = (random.range(0, 2) == 0 ? -1.0f : 1.0f) * (clear + random.range(0.0f, band));
  // (-dir.y, dir.x) is the unit direction turned a quarter, so side shifts the point straight away
  // from the segment, to either side by its sign.
  return {a.x + (b.x - a.x) * t - dir.y * side, a.y + (b.y - a.y) * t + dir.x * side};
}

void scatterTrees(th::World& world, const LevelDef& level, const TreesDef& def, th::Transform& parent) {
  auto* templates = world.findSystem<th::Templates>();
  if (!templates) {
    world.log().error("Level: no Templates service; trees left out");
    return;
  }
  addTreeTemplates(*templates);
  th::GameObject& forest = world.createObject("Forest " + def.species, &parent);
  auto& placement = forest.addComponent<game::TerrainRand>();
  // Any species other than "birch" gets the pine template.
  placement.prefab = th::Template(def.species == "birch" ? kBirchTemplate : kPineTemplate);
  placement.count = def.count;
  placement.randomRotationY = def.rotationY;
  th::Random random(def.seed);
  // Measured from the centre line, hence half the width: a 7 m track with 3 m clearance gives 6.5.
  const float clear = level.terrain.trackWidth / 2 + def.trackClearance;
  int placed = 0;
  const std::vector<th::Vector2>& track = level.terrain.track;
  // A segment needs two points; with fewer, spots come from the area even if a band is set.
  const bool alongTrack = def.band > 0 && track.size() >= 2;
  // A rejected spot costs a try but no tree. For 100 trees the loop ends after 800 tries at the
  // latest, with however many were placed.
  for (int tries = 0; placed < placement.count && tries < placement.count * kTriesPerTree; ++tries) {
    // Braces evaluate left to right, so x is drawn before z; in parentheses the order would be
    // open and the same seed could give another forest.
    th::Vector2 p{random.range(def.areaMin.x, def.areaMax.x), random.range(def.areaMin.y, def.areaMax.y)};
    if (alongTrack) p = besideTrack(track, random, clear, def.band);
    // Height and turn are drawn before the spot is tested, so rejected tries use up random numbers
    // too. Moving these below the tests would change the forest a given seed produces.
    const float height = random.range(def.minHeight, def.maxHeight);
    const th::Vector3 turn = placement.randomRotation(random);
    const float fromTrack = level.terrain.track.empty() ? 0 : nearestOnTrack(level.terrain.track, p).distance;
    // Spots from besideTrack need this test as well: on a bend, a point clear of its own segment
    // can be too close to another. With clear 6.5 and band 10, distances of 6.5 to 16.5 pass.
    if (!level.terrain.track.empty() && (fromTrack < clear || (def.band > 0 && fromTrack > clear + def.band))) continue;
    if (insideWater(level, p, kTreeMargin) || insideMud(level, p, kTreeMargin)) continue;
    th::GameObject* tree = templates->instantiate(placement.prefab, onGround(level, p), th::Quaternion::euler(turn));
    // A failed instantiate ends this group; trees already placed stay.
    if (!tree) return;
    // A 12 m tree gets scale 1.2 on each axis, so its proportions are kept.
    tree->transform().setLocalScale(th::Vector3::one() * (height / kTemplateHeight));
    tree->transform().setParent(&forest.transform());
    ++placed;
  }
}

// Works in the zone's local space, whose origin is the middle of the box: posts as tall as the
// zone reach from the ground at its centre to its top.
void finishArch(th::World& world, th::GameObject& zoneObject, th::Vector3 size) {
  th::MeshBuilder arch;
  const float halfX = size.x / 2, halfY = size.y / 2;
  arch.box({kPostWidth, size.y, kPostWidth}, {{-halfX, 0, 0}});
  arch.box({kPostWidth, size.y, kPostWidth}, {{halfX, 0, 0}});
  // Lowered by half its own height so its top is flush with the posts. For a 6 m zone the centre
  // is at 2.6 and the banner spans 2.2 to 3.
  arch.box({size.x, kBannerHeight, kPostWidth}, {{0, halfY - kBannerHeight / 2, 0}});
  th::GameObject& marker = world.createObject("FinishArch", &zoneObject.transform());
  marker.addComponent<th::MeshRenderer>(arch.build("FinishArch"), material("Lit", "FinishArch", kFinishColour));
}

/// A grid over `size` (x, z) centred on the object's origin, each vertex `lift` above the ground.
th::MeshPtr surfaceGrid(const LevelDef& level, th::Vector2 center, th::Vector2 size, float lift, bool followGround,
                        float flatHeight, const std::string& name) {
  // Rounds the cell count up, so the spacing is at most kSurfaceCell: 12 m gives 25 vertices, 0.7
  // m gives 3. The minimum of 2 keeps the division by nx - 1 below valid.
  const int nx = std::max(2, static_cast<int>(std::ceil(size.x / kSurfaceCell)) + 1);
  const int nz = std::max(2, static_cast<int>(std::ceil(size.y / kSurfaceCell)) + 1);
  std::vector<th::Vector3> vertices;
  std::vector<th::Vector2> uv;
  std::vector<uint32_t> triangles;
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      const float lx = -size.x / 2 + size.x * static_cast<float>(x) / static_cast<float>(nx - 1);
      const float lz = -size.y / 2 + size.y * static_cast<float>(z) / static_cast<float>(nz - 1);
      const float y = followGround ? groundHeight(level, {center.x + lx, center.y + lz}) + lift : flatHeight;
      vertices.push_back({lx, y, lz});
      // Texture coordinates are local metres; the material's texture scale turns them into tiles.
      uv.push_back({lx, lz});
    }
  for (int z = 0; z + 1 < nz; ++z)
    for (int x = 0; x + 1 < nx; ++x) {
      const auto i = static_cast<uint32_t>(z * nx + x), row = static_cast<uint32_t>(nx);
      // Two triangles per cell, wound so that their cross product points up. With nx = 3 the first
      // cell is 0, 3, 1 and 1, 3, 4; swapping two indices would turn the face over.
      triangles.insert(triangles.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  auto mesh = std::make_shared<th::Mesh>(name);
  mesh->setVertices(std::move(vertices));
  mesh->setUv(std::move(uv));
  mesh->setTriangles(std::move(triangles));
  mesh->recalculateNormals();
  return mesh;
}

void buildMud(th::World& world, const LevelDef& level, th::Transform& stage, const MudDef& mud) {
  th::GameObject& object = world.createObject("Mud", &stage);
  object.setTag(game::WheelMudder::kMudTag);
  // Y stays 0 because the mesh vertices and the volume's centre already hold full ground heights;
  // a height here would count twice.
  object.transform().setPosition({mud.center.x, 0, mud.center.y});
  th::MeshPtr mesh = surfaceGrid(level, mud.center, mud.size, kMudLift, true, 0, "Mud");
  auto& kit = models::ModelKit::of(world);
  object.addComponent<th::MeshRenderer>(mesh, material("Lit", "Mud", th::Color::white(), kit.texture("Mud"), kMudTile));
  // The solid copy of the surface is what the tyres stand on, so its low grip reaches them. It
  // sits on an untagged child: the wheels (trigger colliders) would otherwise meet the mud twice,
  // in the volume and on the surface, and add its drag twice.
  th::GameObject& ground = world.createObject(kMudGround, &object.transform());
  auto& solid = ground.addComponent<th::MeshCollider>();
  // Shares the drawn mesh's points, kMudLift included, so the solid mud lies just above the
  // terrain collider and is what a tyre reaches first.
  solid.vertices = mesh->vertices();
  solid.triangles = mesh->triangles();
  auto& grip = ground.addComponent<th::GroundMaterial>();
  grip.surfaceName = "Mud";
  grip.forwardStiffness = mud.forwardStiffness;
  grip.sidewaysStiffness = mud.sidewaysStiffness;
  auto& volume = object.addComponent<th::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {mud.size.x, kVolumeHeight, mud.size.y};
  // Centred on the ground height at the middle of the patch, so the volume reaches 1.5 m above and
  // below that height.
  volume.center = {0, groundHeight(level, mud.center), 0};
  object.addComponent<game::VertexEditer>();
  object.addComponent<game::MudEsle>();
}

void buildWater(th::World& world, const LevelDef& level, th::Transform& stage, const WaterDef& water) {
  th::GameObject& object = world.createObject("Water", &stage);
  object.setTag(game::WheelMudder::kWaterTag);
  const float surface = waterLevel(level, water);
  object.transform().setPosition({water.center.x, 0, water.center.y});
  // Water is flat: each vertex gets the surface height, whatever the ground below does.
  th::MeshPtr mesh = surfaceGrid(level, water.center, water.size, 0, false, surface, "Water");
  auto& kit = models::ModelKit::of(world);
  object.addComponent<th::MeshRenderer>(
      mesh, material(std::string(th::shaders::kWater), "Water", kWaterColour, kit.texture("Water"), kGroundTile));
  auto& volume = object.addComponent<th::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {water.size.x, water.depth + kVolumeHeight, water.size.y};
  // Centred halfway down the water, with kVolumeHeight added to the depth: the volume reaches 1.5
  // m above the surface and 1.5 m below the bottom.
  volume.center = {0, surface - water.depth / 2, 0};
  object.addComponent<game::VertexEditWater>();
}

void buildStage(th::World& world, const LevelDef& level, const StageDef& stage, th::GameObject& root,
                th::GameObject& terrain) {
  th::Transform& t = root.transform();
  for (const ZoneDef& z : stage.finish) {
    th::GameObject& finish = triggerVolume(world, level, t, "FinishZone", z);
    finish.addComponent<game::LevelFinisher>();
    finishArch(world, finish, z.size);
    finishBeacon(world, finish, z.size);
  }
  for (const ZoneDef& z : stage.fail) {
    th::GameObject& fail = triggerVolume(world, level, t, "FailZone", z);
    th::MeshBuilder box;
    box.box(z.size, {});
    fail.addComponent<th::MeshRenderer>(box.build("FailZone"), material(std::string(th::shaders::kTransparent), "FailZone", kFailColour));
    fail.addComponent<game::FailZone>();
  }
  for (const ZoneDef& z : stage.cooling) {
    th::GameObject& cooling = triggerVolume(world, level, t, "CoolingZone", z);
    cooling.addComponent<game::EngineCooler>();
    th::MeshBuilder pad;
    // Half the zone's height below its centre is ground level, so the 5 cm pad shows 2.5 cm above
    // it.
    pad.box({z.size.x, kCoolingPadHeight, z.size.z}, {{0, -z.size.y / 2, 0}});
    th::GameObject& marker = world.createObject("CoolingPad", &cooling.transform());
    marker.addComponent<th::MeshRenderer>(pad.build("CoolingPad"),
                                          material(std::string(th::shaders::kTransparent), "CoolingPad", kCoolingColour));
  }
  for (const MudDef& m : stage.mud) buildMud(world, level, t, m);
  for (const WaterDef& w : stage.water) buildWater(world, level, t, w);
  for (const DialogueDef& d : stage.dialogue) {
    th::GameObject& volume = triggerVolume(world, level, t, "Dialogue " + d.line, d.zone);
    auto& trigger = volume.addComponent<game::TextTrigger>();
    trigger.s = d.line;
    // Any speaker other than these two, "radio" included, leaves both flags false.
    trigger.Dalko = d.speaker == "dalko";
    trigger.Yaven = d.speaker == "yaven";
  }
  buildStageEvents(world, level, stage, root, &terrain);
  // A stage without route points gets no route object. Since this returns early, contents that do
  // not depend on the route must be built above.
  if (stage.route.empty()) return;
  th::GameObject& route = world.createObject(kRouteObject, &t);
  for (size_t i = 0; i < stage.route.size(); ++i)
    world.createObject("Point" + std::to_string(i), &route.transform()).transform().setPosition(onGround(level, stage.route[i]));
}

}  // namespace

th::Vector3 onGround(const LevelDef& level, th::Vector2 p, float lift) {
  return {p.x, groundHeight(level, p) + lift, p.y};
}

th::GameObject& triggerVolume(th::World& world, const LevelDef& level, th::Transform& parent, const std::string& name,
                              const ZoneDef& z) {
  th::GameObject& object = world.createObject(name, &parent);
  // Raised by half the height so the box stands on the ground at its centre: a 6 m zone has its
  // middle 3 m up. On a slope the base stays level, as only yaw is applied.
  object.transform().setPositionAndRotation(onGround(level, z.center, z.size.y / 2), th::Quaternion::euler(0, z.yaw, 0));
  auto& volume = object.addComponent<th::BoxCollider>();
  volume.size = z.size;
  volume.isTrigger = true;
  return object;
}

th::MaterialPtr material(std::string shader, std::string name, th::Color color, th::TexturePtr texture, float tile) {
  auto m = std::make_shared<th::Material>(std::move(shader), std::move(name));
  m->setColor(color);
  if (texture) m->setMainTexture(std::move(texture));
  // With coordinates in metres, a tile of 3 gives a scale of 1/3, one repeat every 3 m. Tile must
  // not be 0.
  m->setTextureScale({1 / tile, 1 / tile});
  return m;
}

// Copies the crown shapes of the named tree into a Foliage component, each piece becoming a sphere
// or a cone.
void addFoliage(th::GameObject& model, std::string_view tree) {
  auto& foliage = model.addComponent<game::Foliage>();
  for (const models::CrownPiece& piece : models::crownOf(tree))
    foliage.parts.push_back({piece.sphere ? game::CrownPart::Shape::Sphere : game::CrownPart::Shape::Cone, piece.centre,
                             piece.radius, piece.height});
}

BuiltLevel buildLevel(th::World& world, const LevelDef& level) {
  BuiltLevel built;
  // Needs its name: the batch lasts as long as this variable, so it covers everything built until
  // the function returns.
  th::World::CreationBatch batch(world);
  built.terrain = &buildTerrain(world, level);
  dressTrack(world, level, built.terrain->transform());
  for (const TreesDef& trees : level.trees) scatterTrees(world, level, trees, built.terrain->transform());
  for (const StageDef& stage : level.stages) {
    th::GameObject& root = world.createObject(stage.root);
    buildStage(world, level, stage, root, *built.terrain);
    // A stage with no contents still gets its root, so stageRoots[i] belongs to level.stages[i].
    built.stageRoots.push_back(&root);
  }
  return built;
}

}  // namespace content::levels
