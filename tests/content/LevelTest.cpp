/*
 * Checks level files from text to scene objects. parseLevel turns JSON into a LevelDef and logs
 * what it refuses, loadLevel adds a fallback for missing files and stages, stageLevel joins one
 * stage to the map it names, and buildLevel makes the terrain, trees, zones and routes. Errors are
 * observed through LevelWorld, which gathers error lines for the tests to search. Two fixtures
 * share one parsed level per suite, so their tests may only read it; the remaining tests write
 * small levels of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/StageScenes.h"
#include "content/levels/Level.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Terrain.h"
#include "engine/scene/Resources.h"
#include "engine/vehicle/GroundMaterial.h"
#include "game/terrain/VertexEditer.h"
#include "tests/support/TestWorld.h"

namespace content::levels {
namespace {

/// A test world whose log lines are kept.
struct LevelWorld {
  // The sink captures `this`, so a LevelWorld has to stay at one address while it logs; the
  // fixtures hold theirs behind a unique_ptr. Lines of other levels than Error are passed over, so
  // an empty list means no errors, not a silent log.
  LevelWorld() {
    tw->log().setSink([this](const th::LogLine& line) {
      if (line.level == th::LogLevel::Error) errors.push_back(line.text);
    });
  }
  // Matches any piece of a line, so a test can ask for the file path and the field separately,
  // without fixing the wording between them.
  bool logged(const std::string& part) const {
    for (const std::string& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  th::testing::TestWorld tw;
  std::vector<std::string> errors;
};

// A failed read is reported without stopping the test, and an empty level is returned in place of
// dereferencing an empty optional. Callers then fail on their own checks of the contents.
LevelDef demo(LevelWorld& w) {
  const std::string text = w.tw->system<th::Resources>().loadText(kDemoLevel);
  auto level = parseLevel(text, kDemoLevel, w.tw->log());
  EXPECT_TRUE(level) << (w.errors.empty() ? "" : w.errors.front());
  return level ? *level : LevelDef{};
}

// Projects the point on each leg of the track and clamps the result to the leg's ends. For the leg
// (0, 0) to (0, 10) and the point (3, 12), u is 120 / 100 = 1.2, clamped to 1, so the distance is
// taken to (0, 10) and comes to about 3.6. A track of fewer than two points gives 1e9, which reads
// as far away. Neighbouring points must differ, since the division is by the leg's squared length.
float nearestTrackDistance(const LevelDef& level, th::Vector2 p) {
  float best = 1e9f;
  const auto& t = level.terrain.track;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    const th::Vector2 a = t[i], ab = t[i + 1] - a;
    const float u = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / ab.sqrMagnitude(), 0.0f, 1.0f);
    best = std::min(best, (p - th::Vector2{a.x + ab.x * u, a.y + ab.y * u}).magnitude());
  }
  return best;
}

// Turns the offset from the centre into the zone's own axes, then compares it with half the size;
// height is ignored and the border counts as inside. A zone of 8 x 6 x 6 at (45, 0) with yaw 90
// shows the turn: (45, 3) gives lx = -3, within 4, and is inside, while (49, 0) gives lz = 4,
// beyond 3, and is outside.
bool insideZone(const ZoneDef& zone, th::Vector2 p) {
  const float a = zone.yaw * 3.14159265f / 180, dx = p.x - zone.center.x, dz = p.y - zone.center.y;
  const float lx = dx * std::cos(a) - dz * std::sin(a), lz = dx * std::sin(a) + dz * std::cos(a);
  return std::fabs(lx) <= zone.size.x / 2 && std::fabs(lz) <= zone.size.z / 2;
}

TEST(LevelFile, TheDemoLevelReadsWholeAndEveryRouteEndsInItsFinishZone) {
  LevelWorld w;
  const LevelDef level = demo(w);
  // The streamed part of a gtest check is evaluated only when the check fails, so front() isn't
  // reached while the list is empty.
  EXPECT_TRUE(w.errors.empty()) << w.errors.front();
  EXPECT_FLOAT_EQ(level.terrain.size, 400);
  EXPECT_GE(level.terrain.track.size(), 2u);
  ASSERT_EQ(level.stages.size(), 3u);
  const StageDef& first = level.stages[0];
  EXPECT_FALSE(first.mud.empty());
  EXPECT_FALSE(first.water.empty());
  EXPECT_FALSE(first.cooling.empty());
  EXPECT_FALSE(first.fail.empty());
  EXPECT_FALSE(first.dialogue.empty());
  for (const StageDef& stage : level.stages) {
    ASSERT_FALSE(stage.finish.empty()) << stage.root;
    ASSERT_FALSE(stage.route.empty()) << stage.root;
    // Only the first finish zone is tried, so a route that ended in a second one would fail here.
    EXPECT_TRUE(insideZone(stage.finish[0], stage.route.back())) << stage.root;
  }
}

// One faulty level text with the outcome expected of the reader: the piece of the error it must
// log, and whether a level comes back at all.
struct BadFile {
  const char* json;
  /// Part of the logged error: the field at fault.
  const char* field;
  /// The level still reads, without the bad entry.
  bool stillReads;
};

class BadLevelFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadLevelFiles, AreLoggedWithTheFileAndTheField) {
  const BadFile c = GetParam();
  LevelWorld w;
  // The text is passed in directly and the path serves only as a name for the log, so no such file
  // needs to exist.
  const auto level = parseLevel(c.json, "levels/broken", w.tw->log());
  EXPECT_EQ(level.has_value(), c.stillReads);
  EXPECT_TRUE(w.logged("levels/broken")) << c.json;
  EXPECT_TRUE(w.logged(c.field)) << c.json << "\n" << (w.errors.empty() ? "(nothing logged)" : w.errors.front());
  // Reached only by the cases that still read. Each of them holds exactly one good finish, so a
  // count of 0 or 2 means the reader dropped too much or too little.
  if (level) {
    ASSERT_EQ(level->stages.size(), 1u);
    EXPECT_EQ(level->stages[0].finish.size(), 1u) << "the good entry beside the bad one stays";
  }
}

// The first five cases spoil the terrain or the JSON itself and lose the whole file; the last two
// spoil one entry of a list and lose only that. The heights case fails on its count: a resolution
// of 3 needs 3 x 3 = 9 heights and gets two. Indexes in the field names count from zero, so
// finish[1] is the second zone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelFiles,
    ::testing::Values(
        BadFile{"{\"terrain\": {\"size\": 400,", "not valid JSON", false},
        BadFile{"{\"stages\": []}", "terrain: missing", false},
        BadFile{"{\"terrain\": {\"resolution\": 1}}", "terrain.resolution", false},
        BadFile{"{\"terrain\": {\"resolution\": 3, \"heights\": [1, 2]}}", "terrain.heights", false},
        BadFile{"{\"terrain\": {\"resolution\": 9, \"size\": \"big\"}}", "terrain.size", false},
        BadFile{"{\"terrain\": {\"resolution\": 9}, \"stages\": [{\"root\": \"S\", \"start\": [0, 0],"
                " \"finish\": [{\"center\": [0, 9]}, {\"size\": [1, 2, 3]}]}]}",
                "stages[0].finish[1].center", true},
        BadFile{"{\"terrain\": {\"resolution\": 9}, \"trees\": [{\"species\": \"oak\", \"areaMin\": [0, 0],"
                " \"areaMax\": [9, 9]}], \"stages\": [{\"root\": \"S\", \"start\": [0, 0],"
                " \"finish\": [{\"center\": [0, 9]}]}]}",
                "trees[0].species", true}));

struct OutOfRange {
  /// The terrain object's inside, or a stage entry's, with the bad number.
  std::string terrain, stageEntry;
  /// The logged field path and value.
  const char* field;
  // Written as the log prints the number, not as the JSON spells it: 1e5 in the file is expected
  // as 100000, and 1e9 as 1000000000.
  const char* value;
  /// A bad terrain drops the file (the stage falls back to flat ground); a bad entry only itself.
  bool fileFails;
};

TEST(LevelFile, EveryNumberOutsideItsRangeIsRefusedNamingTheFileFieldAndValue) {
  // Several values are chosen for what a conversion would do to them before the check. 4294967298
  // is 2^32 + 2 and would wrap to a plausible 2 in 32 bits, and 1e39 is beyond the largest float,
  // about 3.4e38, so both must be tested as read. A bad hill is dropped alone although it sits
  // inside the terrain, whereas a bad track point or height costs the file.
  const std::vector<OutOfRange> cases = {
      {R"("size": 1e39, "resolution": 3, "heights": [0, 0, 0, 0, 0, 0, 0, 0, 0])", "", "terrain.size", "1e+39", true},
      {R"("size": 0, "resolution": 9)", "", "terrain.size", "0", true},
      {R"("resolution": 3, "heights": [0, 0, 0, 0, 1e5, 0, 0, 0, 0])", "", "terrain.heights[4]", "100000", true},
      {R"("resolution": 4294967298)", "", "terrain.resolution", "4294967298", true},
      {R"("resolution": 9, "baseHeight": -1e300)", "", "terrain.baseHeight", "-1e+300", true},
      {R"("resolution": 9, "rimHeight": 5000)", "", "terrain.rimHeight", "5000", true},
      {R"("resolution": 9, "hills": [{"amplitude": 1, "wavelength": 1e-30}])", "", "terrain.hills[0].wavelength", "1e-30", false},
      {R"("resolution": 9, "track": {"points": [[0, 0], [0, 3e38]]})", "", "terrain.track.points[1][1]", "3e+38", true},
      {R"("resolution": 9, "track": {"width": -2})", "", "terrain.track.width", "-2", true},
      {R"("resolution": 9)", R"("finish": [{"center": [0, 9]}], "fail": [{"center": [1e30, 0]}])", "stages[0].fail[0].center[0]", "1e+30", false},
      {R"("resolution": 9)", R"("finish": [{"center": [0, 9]}], "cooling": [{"center": [0, 0], "size": [1, 1e20, 1]}])", "stages[0].cooling[0].size[1]", "1e+20", false},
      {R"("resolution": 9)", R"("finish": [{"center": [0, 9]}, {"center": [0, 0], "yaw": 7200}])", "stages[0].finish[1].yaw", "7200", false},
      {R"("resolution": 9)", R"("finish": [{"center": [0, 9]}], "mud": [{"center": [0, 0], "forwardStiffness": 0}])", "stages[0].mud[0].forwardStiffness", "0", false},
      {R"("resolution": 9)", R"("finish": [{"center": [0, 9]}], "water": [{"center": [0, 0], "depth": 1e9}])", "stages[0].water[0].depth", "1000000000", false},
  };
  for (const OutOfRange& c : cases) {
    // A case without a stage entry gets one good finish here, and the other cases bring exactly
    // one of their own. That is why the finish count below is 1 for every level that still reads.
    const std::string json = "{\"terrain\": {" + c.terrain + R"(}, "stages": [{"root": "S", "start": [0, 0], )" +
                             (c.stageEntry.empty() ? std::string(R"("finish": [{"center": [0, 9]}])") : c.stageEntry) + "}]}";
    SCOPED_TRACE(json);
    LevelWorld w;
    const auto level = parseLevel(json, "levels/ranges", w.tw->log());
    ASSERT_FALSE(w.errors.empty());
    // The first error is the one examined, so the refusal of the number must be logged before
    // anything that follows from it.
    const std::string& error = w.errors.front();
    EXPECT_NE(error.find("levels/ranges"), std::string::npos) << error;
    // Field and value are looked for as one piece, such as "terrain.heights[4]: 100000", so a
    // value logged beside another field doesn't pass.
    EXPECT_NE(error.find(std::string(c.field) + ": " + c.value), std::string::npos) << error;
    EXPECT_NE(error.find("is outside"), std::string::npos) << error;
    EXPECT_EQ(level.has_value(), !c.fileFails);
    if (level) {
      ASSERT_EQ(level->stages.size(), 1u);
      EXPECT_EQ(level->stages[0].finish.size(), 1u);
    }
  }
}

// The 3 passed to loadLevel is the number of stages wanted. With no file to read, all of them are
// made up, so code that indexes stages by number still finds its entry and buildLevel still gives
// each a root.
TEST(LevelFile, AMissingFileGivesAnEmptyFlatStageThatStillBuilds) {
  LevelWorld w;
  const LevelDef level = loadLevel(*w.tw, "levels/none-such", 3);
  EXPECT_TRUE(w.logged("levels/none-such"));
  ASSERT_EQ(level.stages.size(), 3u);
  EXPECT_TRUE(level.stages[0].finish.empty());
  const BuiltLevel built = buildLevel(*w.tw, level);
  ASSERT_NE(built.terrain, nullptr);
  EXPECT_EQ(built.stageRoots.size(), 3u);
  EXPECT_FLOAT_EQ(built.terrain->getComponent<th::Terrain>()->sampleHeight({10, 0, 10}), 0);
}

// The demo file holds three stages and five are asked for, so indexes 3 and 4 are filled in. The
// log has to name stages[3], the first one the file lacks.
TEST(LevelFile, AFileWithTooFewStagesIsPaddedWithEmptyOnesAndSaysSo) {
  LevelWorld w;
  const LevelDef level = loadLevel(*w.tw, kDemoLevel, 5);
  ASSERT_EQ(level.stages.size(), 5u);
  EXPECT_EQ(level.stages[0].root, "Stage1");
  EXPECT_TRUE(w.logged("stages[3]"));
}

/// The demo level built once for the checks of what the builder makes.
class BuiltDemo : public ::testing::Test {
protected:
  // Order matters: the level is read through the world's resources and log, and the build places
  // its objects in that same world. The tests share the result, so one that changed it would
  // affect those run after it.
  static void SetUpTestSuite() {
    world = std::make_unique<LevelWorld>();
    level = std::make_unique<LevelDef>(demo(*world));
    built = std::make_unique<BuiltLevel>(buildLevel(*world->tw, *level));
  }
  // Released in the reverse order, because the built level points to objects that the world owns.
  static void TearDownTestSuite() {
    built.reset();
    level.reset();
    world.reset();
  }
  static inline std::unique_ptr<LevelWorld> world;
  static inline std::unique_ptr<LevelDef> level;
  static inline std::unique_ptr<BuiltLevel> built;
};

TEST_F(BuiltDemo, TheTerrainIsTheGroundOfTheFileWithAFlatTrackAcrossItsWidth) {
  auto* terrain = built->terrain->getComponent<th::Terrain>();
  auto* solid = built->terrain->getComponent<th::TerrainCollider>();
  ASSERT_NE(terrain, nullptr);
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(terrain->resolution(), level->terrain.resolution);
  // The terrain keeps heights only at its grid points, so between them it may differ a little from
  // groundHeight; 0.2 is the allowance. The three points lie on the track, beside it and out in
  // the hills.
  for (th::Vector2 p : {th::Vector2{0, -150}, th::Vector2{17.5f, -60}, th::Vector2{120, 90}})
    EXPECT_NEAR(terrain->sampleHeight({p.x, 0, p.y}), groundHeight(*level, p), 0.2f) << p.x << ", " << p.y;
  // Across the track (running along +Z here) the ground is level; off it the hills go on.
  const float centre = groundHeight(*level, {0, -150});
  // The track runs along x = 0 here, so a step of 2.5 to either side goes straight across it.
  for (float side : {-2.5f, 2.5f}) EXPECT_NEAR(groundHeight(*level, {side, -150}), centre, 0.05f);
  EXPECT_GT(level->terrain.rimHeight, 0);
  // A size of 400 puts the border 200 from the middle, so this point is 5 short of the corner,
  // where the rim should have risen by more than half its height.
  EXPECT_GT(groundHeight(*level, {195, 195}), centre + level->terrain.rimHeight / 2) << "the rim hides the border";
}

TEST_F(BuiltDemo, TreesStandOnTheGroundTaggedTreeAndKeepOffTheTrack) {
  std::vector<th::GameObject*> trees = world->tw->findAllWithTag("Tree");
  int wanted = 0;
  for (const TreesDef& t : level->trees) wanted += t.count;
  // The builder may give up on some trees, but on fewer than a tenth or so. The division is in
  // whole numbers: for 105 wanted, 105 * 9 / 10 is 94, so at least 95 must stand. The upper bound
  // below catches trees planted twice.
  EXPECT_GT(static_cast<int>(trees.size()), wanted * 9 / 10);
  EXPECT_LE(static_cast<int>(trees.size()), wanted);
  for (th::GameObject* tree : trees) {
    const th::Vector3 at = tree->transform().position();
    ASSERT_NE(tree->getComponent<th::CapsuleCollider>(), nullptr);
    EXPECT_NEAR(at.y, groundHeight(*level, {at.x, at.z}), 0.05f);
    // Measured from the trunk's position to the centre line, so more than half the track's width
    // means the trunk stands beside the driving surface; the crown may still reach over it.
    EXPECT_GT(nearestTrackDistance(*level, {at.x, at.z}), level->terrain.trackWidth / 2) << at.x << ", " << at.z;
  }
}

TEST_F(BuiltDemo, MudIsALowGripDeformableSurfaceAndWaterFillsItsDip) {
  // The mud volume is the object tagged "Wheel". It carries the VertexEditer, while its first
  // child carries the mesh collider and the grip. The split is checked from both sides: no mesh
  // collider on the parent, no tag on the child.
  th::GameObject* mud = world->tw->findWithTag("Wheel");
  ASSERT_NE(mud, nullptr);
  EXPECT_EQ(mud->getComponent<th::MeshCollider>(), nullptr) << "the tagged volume holds no second collider to enter";
  ASSERT_FALSE(mud->transform().children().empty());
  th::GameObject* ground = &mud->transform().children().front()->gameObject();
  EXPECT_FALSE(ground->compareTag("Wheel"));
  auto* grip = ground->getComponent<th::GroundMaterial>();
  ASSERT_NE(grip, nullptr);
  // Grip below kMudBelow is what makes a surface count as mud, so the exact stiffness in the file
  // may change as long as it stays under that bound.
  EXPECT_LT(grip->forwardStiffness, th::GroundMaterial::kMudBelow);
  EXPECT_NE(mud->getComponent<game::VertexEditer>(), nullptr);
  EXPECT_NE(ground->getComponent<th::MeshCollider>(), nullptr) << "tyres stand on the mud itself";

  const WaterDef& water = level->stages[0].water[0];
  EXPECT_NE(world->tw->findWithTag("Water"), nullptr);
  // Depth is measured at the zone's centre, from the ground at the bottom of the dip up to the
  // surface.
  EXPECT_NEAR(waterLevel(*level, water) - groundHeight(*level, water.center), water.depth, 0.01f);
}

TEST_F(BuiltDemo, EveryStageRootHoldsItsZonesAndItsRouteInOrder) {
  ASSERT_EQ(built->stageRoots.size(), level->stages.size());
  for (size_t i = 0; i < level->stages.size(); ++i) {
    th::Transform& root = built->stageRoots[i]->transform();
    EXPECT_NE(root.find("FinishZone"), nullptr);
    th::Transform* route = root.find(kRouteObject);
    ASSERT_NE(route, nullptr);
    ASSERT_EQ(route->children().size(), level->stages[i].route.size());
    // Points of a level file are two-dimensional, so their y is compared with z in the world. The
    // last point stands for the order: reversed children would put the first point here.
    const th::Vector2 last = level->stages[i].route.back();
    EXPECT_NEAR(route->children().back()->position().x, last.x, 1e-4f);
    EXPECT_NEAR(route->children().back()->position().z, last.y, 1e-4f);
  }
}

}  // namespace
}  // namespace content::levels

namespace content::levels {
namespace {

/// The plan of level 2 that the shipped file must follow, stage by stage.
struct PlannedStage {
  const char* map;
  const char* weather;
  /// Scripted scenes the stage holds (space-separated component names).
  const char* scenes;
  // The first four flags work one way: true requires at least one such zone, while false doesn't
  // forbid one. The winch flag works both ways, so a stage planned without it must have no winch
  // trees.
  bool mud, water, fail, cooling, winch;
};

// clang-format off
constexpr PlannedStage kPlan[] = {
    {"forest", "clear", "tutorial_1", true, false, false, false, false},
    {"forest", "clear", "", true, false, false, true, false},
    {"forest", "clear", "tutorial_2", false, false, false, false, true},
    {"hills", "clear", "", false, false, false, true, false},
    {"hills", "clear", "Stage4TruckStop", false, false, false, false, false},
    {"river", "clear", "", false, true, true, false, false},
    {"river", "clear", "l2s6zilboz", false, false, false, false, false},
    {"forest", "clear", "Tabela", true, false, false, false, false},
    {"forest", "rain", "", true, false, false, false, false},
    {"forest", "clear", "", false, false, false, false, true},
    {"hills", "clear", "", false, false, true, false, false},
    {"river", "clear", "", true, true, false, false, false},
    {"forest", "clear", "CarFreer Tabela Tabela", true, false, false, false, false},
    {"forest", "rain", "", true, false, false, true, false},
    {"hills", "clear", "", false, false, true, false, false},
    {"river", "rain", "", false, true, true, false, false},
    {"hills", "clear", "Stage16TruckStop", false, false, false, false, false},
    {"snow", "snow", "", false, false, false, true, false},
    {"snow", "snow", "", false, true, true, false, false},
    {"hills", "sand", "", false, false, false, false, false},
    {"forest", "rain", "", true, false, false, false, true},
    {"snow", "snow", "", false, false, false, true, false},
    {"river", "rain", "", true, true, false, false, false},
    {"snow", "snow", "", false, false, true, false, false},
    {"forest", "clear", "", true, true, false, false, true},
};
// clang-format on

/// Scenes that end the stage by switching on the finish zone they hold.
bool endsWithAScene(const StageDef& stage) {
  // One such scene anywhere in the list is enough. A stage for which this is true must have no
  // finish zones of its own, and one for which it is false must have some. A new kind of closing
  // scene has to be added here too.
  for (const SceneDef& s : stage.scenes)
    if (s.kind == "Stage4TruckStop" || s.kind == "Stage16TruckStop" || s.kind == "l2s6zilboz") return true;
  return false;
}

// Counts the way from the start to the first point as well as the legs between points: a start at
// (0, 0) with the route (0, 10), (30, 10) gives 10 + 30 = 40. The route must not be empty.
float routeLength(const StageDef& stage) {
  float metres = (stage.route.front() - stage.start).magnitude();
  for (size_t i = 0; i + 1 < stage.route.size(); ++i) metres += (stage.route[i + 1] - stage.route[i]).magnitude();
  return metres;
}

/// Share (0..1) of the route's length at the route point nearest to `p`.
float shareAlongRoute(const StageDef& stage, th::Vector2 p) {
  size_t best = 0;
  for (size_t i = 1; i < stage.route.size(); ++i)
    if ((stage.route[i] - p).magnitude() < (stage.route[best] - p).magnitude()) best = i;
  // The share is counted in points, not metres: index 3 of 5 points gives 3 / 4 = 0.75 wherever
  // the points lie. Equally near points give the earlier one. A route needs at least two points,
  // or this divides by zero.
  return static_cast<float>(best) / static_cast<float>(stage.route.size() - 1);
}

// Reads the shipped level file once for the suite. Nothing is built from it, so these tests check
// definitions rather than scene objects.
class ShippedLevel : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    world = std::make_unique<LevelWorld>();
    const std::string text = world->tw->system<th::Resources>().loadText(kLevelFile);
    auto read = parseLevel(text, kLevelFile, world->tw->log());
    ASSERT_TRUE(read);
    level = std::make_unique<LevelDef>(*read);
  }
  static void TearDownTestSuite() {
    level.reset();
    world.reset();
  }
  static inline std::unique_ptr<LevelWorld> world;
  static inline std::unique_ptr<LevelDef> level;
};

TEST_F(ShippedLevel, ReadsWithoutAnErrorAndEveryMapItNamesReadsToo) {
  EXPECT_TRUE(world->errors.empty()) << world->errors.front();
  ASSERT_EQ(level->stages.size(), std::size(kPlan));
  ASSERT_EQ(level->maps.size(), 4u);
  // The stages refer to a map by its key; the value is the path of that map's own file, which
  // parseMap reads separately.
  for (const auto& [key, path] : level->maps) {
    const std::string text = world->tw->system<th::Resources>().loadText(path);
    const auto map = parseMap(text, path, world->tw->log());
    ASSERT_TRUE(map) << key;
    EXPECT_GE(map->terrain.size, 800) << key << ": room for a 900 m stage";
    EXPECT_FALSE(map->trees.empty()) << key;
  }
  // Asked again because parseMap logs to the same list: a map can come back with an entry dropped,
  // and only the log would show it.
  EXPECT_TRUE(world->errors.empty()) << world->errors.front();
}

TEST_F(ShippedLevel, EveryStageHoldsTheMechanicsOfThePlan) {
  for (size_t i = 0; i < std::size(kPlan); ++i) {
    const PlannedStage& plan = kPlan[i];
    const StageDef& stage = level->stages[i];
    SCOPED_TRACE("stage " + std::to_string(i));
    EXPECT_EQ(stage.root, "Stage" + std::to_string(i + 1));
    EXPECT_EQ(stage.map, plan.map);
    EXPECT_EQ(stage.weather, plan.weather);
    std::string scenes;
    // Joins the kinds in file order, so "CarFreer Tabela Tabela" fixes the sequence and the number
    // of repeats as well as the names.
    for (const SceneDef& s : stage.scenes) scenes += (scenes.empty() ? "" : " ") + s.kind;
    EXPECT_EQ(scenes, plan.scenes);
    // Reads as "if planned, then present": the check can fail only when the plan asks for mud and
    // the stage has none.
    EXPECT_TRUE(!plan.mud || !stage.mud.empty()) << "mud";
    EXPECT_TRUE(!plan.water || !stage.water.empty()) << "water";
    EXPECT_TRUE(!plan.fail || !stage.fail.empty()) << "fail";
    EXPECT_TRUE(!plan.cooling || !stage.cooling.empty()) << "cooling";
    EXPECT_EQ(!stage.winchTrees.empty(), plan.winch);
    EXPECT_GT(stage.timeBudget, 0);
    EXPECT_LE(stage.timeBudget, 300) << "the autopilot gets five minutes at most";
    const float length = routeLength(stage);
    EXPECT_GE(length, 230);
    EXPECT_LE(length, 950);
    // A finish the stage reaches by driving, or the one its closing scene switches on.
    EXPECT_EQ(stage.finish.empty(), endsWithAScene(stage));
  }
}

TEST_F(ShippedLevel, EveryRouteEndsInItsFinishAndNoStageStartsInsideAFailZone) {
  constexpr float kTruckReach = 6;  // metres from the truck's centre to its corners, and a little
  for (const StageDef& stage : level->stages) {
    SCOPED_TRACE(stage.root);
    ASSERT_GE(stage.route.size(), 2u);
    // A stage without a finish zone takes the zone of its last scene instead, so the closing scene
    // has to come last in the file.
    const ZoneDef& finish = stage.finish.empty() ? stage.scenes.back().zone : stage.finish.front();
    EXPECT_TRUE(insideZone(finish, stage.route.back()));
    for (const ZoneDef& fail : stage.fail) {
      ZoneDef grown = fail;
      // Adds the reach on both sides, so a fail zone 10 wide is tested as 22 wide. The start is a
      // single point and the truck around it is not, hence the margin. Route points below are
      // tested against the zone at its true size.
      grown.size = grown.size + th::Vector3{2 * kTruckReach, 0, 2 * kTruckReach};
      EXPECT_FALSE(insideZone(grown, stage.start)) << "fail zone at " << fail.center.x << ", " << fail.center.y;
      for (th::Vector2 p : stage.route) EXPECT_FALSE(insideZone(fail, p)) << "the route runs into a fail zone";
    }
  }
}

TEST_F(ShippedLevel, EveryStageTellsItsFiveLinesInOrderAlongTheRoute) {
  const char* speakers[] = {"radio", "dalko", "yaven", "dalko", "radio"};
  for (size_t i = 0; i < level->stages.size(); ++i) {
    const StageDef& stage = level->stages[i];
    SCOPED_TRACE(stage.root);
    ASSERT_EQ(stage.dialogue.size(), 5u);
    // Starts below zero because the first line may sit at the very first route point, whose share
    // of 0 must still count as greater.
    float last = -1;
    for (size_t n = 0; n < 5; ++n) {
      char id[32];
      // The stage number has two digits and counts from zero, the line number counts from one: the
      // first line of "Stage4" is "s03_1".
      std::snprintf(id, sizeof id, "s%02zu_%zu", i, n + 1);
      EXPECT_EQ(stage.dialogue[n].line, id);
      EXPECT_EQ(stage.dialogue[n].speaker, speakers[n]);
      const float share = shareAlongRoute(stage, stage.dialogue[n].zone.center);
      // Strictly greater, so no two lines may be nearest to the same route point, and a route
      // needs at least five points to carry its dialogue.
      EXPECT_GT(share, last) << id << " comes after the line before it";
      last = share;
    }
    // With 11 route points the steps are 0.1, so the first line may be nearest to index 0 or 1 and
    // the last line to index 9 or 10.
    EXPECT_LT(shareAlongRoute(stage, stage.dialogue.front().zone.center), 0.15f) << "the job is given near the start";
    EXPECT_GT(shareAlongRoute(stage, stage.dialogue.back().zone.center), 0.85f) << "the radio calls near the finish";
  }
}

TEST_F(ShippedLevel, AStageIsBuiltOnItsOwnMapWithOnlyItsOwnContents) {
  const LevelDef forest = stageLevel(*world->tw, *level, 0);
  const LevelDef hills = stageLevel(*world->tw, *level, 3);
  EXPECT_TRUE(world->errors.empty()) << world->errors.front();
  // The first hill's height serves as a fingerprint of the map, so the forest and hills files must
  // not give it the same amplitude.
  EXPECT_NE(forest.terrain.hills.front().amplitude, hills.terrain.hills.front().amplitude) << "another map's ground";
  EXPECT_EQ(forest.terrain.track, level->stages[0].track) << "the stage's own track";
  // The stages not played stay in the list as empty entries with their root names, so a stage
  // keeps its index and its root can still be found.
  ASSERT_EQ(hills.stages.size(), level->stages.size());
  for (size_t i = 0; i < hills.stages.size(); ++i) {
    EXPECT_EQ(hills.stages[i].root, level->stages[i].root);
    EXPECT_EQ(hills.stages[i].dialogue.empty(), i != 3) << "only the stage played keeps its contents";
  }
}

// A fragment placed inside an otherwise good stage, with the field path that the log must name.
struct BadStage {
  const char* stage;
  const char* field;
};

class BadStageFields : public ::testing::TestWithParam<BadStage> {};

TEST_P(BadStageFields, AreLoggedAndLeaveTheRestOfTheLevel) {
  LevelWorld w;
  // Only "forest" is declared as a map, which is what makes "moon" in the cases an unknown name
  // rather than a missing file.
  const std::string json = std::string("{\"maps\": {\"forest\": \"levels/maps/forest\"}, \"stages\": [{\"root\": \"S\","
                                       " \"start\": [0, 0], ") + GetParam().stage + "}]}";
  const auto level = parseLevel(json, "levels/broken", w.tw->log());
  EXPECT_TRUE(w.logged(GetParam().field)) << json << "\n" << (w.errors.empty() ? "(nothing logged)" : w.errors.front());
  // Both outcomes are accepted, a level refused as a whole or one with the stage kept or dropped.
  // The logged field is the firm demand of this test.
  EXPECT_TRUE(!level || level->stages.size() <= 1u);
}

// The cases cover three sorts of fault: names outside the known set (weather, map, scene kind), a
// required field left out (a winch tree without "at"), and values that can't be used, such as a
// path or track of a single point or a negative depth.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStageFields,
    ::testing::Values(BadStage{"\"weather\": \"fog\"", "stages[0].weather"},
                      BadStage{"\"map\": \"moon\"", "stages[0].map"},
                      BadStage{"\"scenes\": [{\"kind\": \"Dance\", \"center\": [0, 0]}]", "stages[0].scenes[0].kind"},
                      BadStage{"\"scenes\": [{\"kind\": \"Tabela\", \"center\": [0, 0], \"path\": [[1, 1]]}]",
                               "stages[0].scenes[0].path"},
                      BadStage{"\"winchTrees\": [{\"yaw\": 3}]", "stages[0].winchTrees[0].at"},
                      BadStage{"\"track\": {\"points\": [[0, 0]]}", "stages[0].track.points"},
                      BadStage{"\"fail\": [{\"center\": [0, 0], \"depth\": -2}]", "stages[0].fail[0].depth"}));

TEST(MapFile, AMissingMapIsALoggedErrorAndFlatGround) {
  LevelWorld w;
  LevelDef level;
  // The level is put together by hand so that the failure comes from stageLevel opening the map's
  // file, not from the parsing of the level.
  level.maps = {{"forest", "levels/maps/none-such"}};
  StageDef stage;
  stage.root = "S";
  stage.map = "forest";
  level.stages = {stage};
  const LevelDef built = stageLevel(*w.tw, level, 0);
  EXPECT_TRUE(w.logged("levels/maps/none-such"));
  EXPECT_TRUE(built.terrain.hills.empty());
  EXPECT_FLOAT_EQ(groundHeight(built, {10, 10}), 0);
}

/// Every object named `name` under `root`, depth first.
void collect(th::Transform& root, const std::string& name, std::vector<th::Transform*>& out) {
  // The root itself isn't compared, only what lies below it. The search goes on beneath a match
  // too, so nested objects of the same name are all gathered.
  for (th::Transform* child : root.children()) {
    if (child->gameObject().name() == name) out.push_back(child);
    collect(*child, name, out);
  }
}

TEST(TrackDressing, PostsLineBothEdgesASignStandsOutsideTheBendAndTheBeaconInTheFinish) {
  LevelWorld w;
  LevelDef level;
  level.terrain.size = 200;
  level.terrain.trackWidth = 8;
  // North 50 m, then a right turn east 50 m.
  level.terrain.track = {{0, -50}, {0, 0}, {50, 0}};
  StageDef stage;
  stage.root = "Stage1";
  // Yaw 90 turns the zone to face along the eastward leg, which ends at (50, 0), so the finish
  // lies just before the end of the track.
  stage.finish.push_back({{45, 0}, {8, 6, 6}, 90});
  level.stages = {stage};
  const BuiltLevel built = buildLevel(*w.tw, level);
  th::Transform* dressing = built.terrain->transform().find(kTrackDressing);
  ASSERT_NE(dressing, nullptr);

  std::vector<th::Transform*> lefts, rights, signs, beacons;
  collect(*dressing, kEdgePostLeft, lefts);
  collect(*dressing, kEdgePostRight, rights);
  collect(*dressing, kBendSign, signs);
  collect(built.stageRoots[0]->transform(), kFinishBeacon, beacons);
  EXPECT_GE(lefts.size(), 6u);
  EXPECT_EQ(lefts.size(), rights.size());
  const float edge = level.terrain.trackWidth / 2;
  // Only posts with z below -6 are compared (half the width of 8, and 2 more). There the track
  // still runs due north and left simply means x below -4; nearer the corner the edges bend and
  // the rule wouldn't hold.
  for (th::Transform* post : lefts)
    if (post->position().z < -edge - 2) {
      EXPECT_LT(post->position().x, -edge) << "left posts stand left of the way north";
    }
  for (th::Transform* post : rights)
    if (post->position().z < -edge - 2) {
      EXPECT_GT(post->position().x, edge);
    }

  ASSERT_EQ(signs.size(), 1u) << "one bend, one sign";
  const th::Vector3 sign = signs[0]->position();
  // Together with the check on z this puts the sign beyond the corner at (0, 0), to the
  // north-west, where a truck that missed the turn would leave the track.
  EXPECT_LT(sign.x, -edge) << "outside a right turn is to the left";
  EXPECT_GT(sign.z, edge);
  // A forward vector with z above 0.99 may be at most about 8 degrees off the z axis.
  EXPECT_GT(signs[0]->forward().z, 0.99f) << "it faces the traffic coming north";

  ASSERT_EQ(beacons.size(), 1u);
  EXPECT_NEAR(beacons[0]->position().x, 45, 0.01f);
  EXPECT_NEAR(beacons[0]->position().y, groundHeight(level, {45, 0}), 0.01f) << "it stands on the ground";
}

TEST(TrackDressing, AStraightTrackHasNoSignsAndNoTrackNoDressing) {
  LevelWorld w;
  LevelDef level;
  level.terrain.size = 200;
  level.terrain.track = {{0, -50}, {0, 50}};
  level.stages = {StageDef{}};
  BuiltLevel built = buildLevel(*w.tw, level);
  std::vector<th::Transform*> signs;
  collect(built.terrain->transform(), kBendSign, signs);
  EXPECT_TRUE(signs.empty());
  // The second build goes into the same world, where objects of the first may remain. The search
  // starts from the new terrain, so the old dressing can't be mistaken for a new one.
  level.terrain.track.clear();
  built = buildLevel(*w.tw, level);
  EXPECT_EQ(built.terrain->transform().find(kTrackDressing), nullptr);
}

}  // namespace
}  // namespace content::levels
