#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace th {
class GameObject;
class Log;
class Terrain;
class Transform;
class World;
}  // namespace th

/// Level layout as data: a level file (assets/levels/*.json) read into a LevelDef, and the
/// builder that turns one into scene objects. Positions on the ground are (x, z) pairs in metres;
/// heights come from the terrain.
///
/// Every number of a file must be finite and within the range given beside its field below
/// ("range a..b", inclusive); a position (x or z) lies within -10000..10000, a size on one axis
/// within 0.01..1000, an angle within -360..360 degrees. The reader's table of ranges sits in
/// LevelFile.cpp: a new field gets its line there and its range here.
namespace content::levels {

/// One wave of the rolling ground: amplitude metres, wavelength metres, phase radians, and the
/// direction (degrees about Y) the wave runs along.
struct Hill {
  /// Range -1000..1000.
  float amplitude = 0;
  /// Range 0.1..100000.
  float wavelength = 100;
  /// Range -1000..1000.
  float phase = 0;
  /// An angle.
  float direction = 0;
};

/// The height field: `size` metres per side centred on the origin, `resolution` samples per side.
struct TerrainDef {
  /// Range 1..20000.
  float size = 400;
  /// Whole, range 2..1025.
  int resolution = 2;
  /// Metres everywhere before the hills; range -1000..1000.
  float baseHeight = 0;
  std::vector<Hill> hills;
  /// The ground climbs this many metres towards the border (hides the edge of the world); range
  /// -1000..1000.
  float rimHeight = 0;
  /// Explicit heights (resolution x resolution, rows along +Z); replaces the function when given.
  /// Each in range -1000..1000.
  std::vector<float> heights;
  /// The dirt track ("track.points", positions): its centre line and width, metres.
  std::vector<th::Vector2> track;
  /// Range 0.1..1000.
  float trackWidth = 7;
};

/// A box volume standing on the ground: centre (x, z) a position, size metres (each axis a size),
/// turned `yaw` degrees (an angle).
struct ZoneDef {
  th::Vector2 center;
  th::Vector3 size{10, 6, 10};
  float yaw = 0;
  /// Fail zones only: metres the ground drops inside the zone (a ravine or a cliff's foot);
  /// the zone then lies at the bottom. Range 0..100.
  float depth = 0;
};

/// Scattered trees; the placement settings go to a TerrainRand on the forest object.
struct TreesDef {
  std::string species = "pine";
  /// Whole, range 0..100000.
  int count = 0;
  /// Corners (x, z) of the area, positions.
  th::Vector2 areaMin, areaMax;
  /// Whole, range 0..2^30.
  unsigned seed = 1;
  /// Degrees each copy may turn about Y (0..value); range 0..360.
  float rotationY = 360;
  /// Metres, the tallest and shortest tree; each in range 0.1..200.
  float minHeight = 9, maxHeight = 14;
  /// Metres kept clear on each side of the track's edge; range 0..1000.
  float trackClearance = 3;
  /// Trees stand within this many metres beyond the clearance; 0: anywhere in the area.
  /// Range 0..1000.
  float band = 0;
};

/// A low-grip mud patch: centre a position, size (x, z) metres (each a size) and the tyre grip
/// factors (each in range 0.01..10).
struct MudDef {
  th::Vector2 center;
  th::Vector2 size{12, 12};
  float forwardStiffness = 0.6f;
  float sidewaysStiffness = 0.8f;
};

/// A stretch of water (centre a position, each axis of the size a size): the surface sits `depth`
/// metres (range 0.01..100) above the bottom of the dip it fills.
struct WaterDef {
  th::Vector2 center;
  th::Vector2 size{20, 12};
  float depth = 0.8f;
};

/// A volume that types out a line of the story (an id of the game text table).
struct DialogueDef {
  std::string line;
  /// "radio", "dalko" or "yaven".
  std::string speaker = "radio";
  ZoneDef zone;
};

/// A scripted piece of a stage, named by its component ("tutorial_1", "tutorial_2",
/// "Stage4TruckStop", "Stage16TruckStop", "l2s6zilboz", "Tabela", "CarFreer", "DropScript").
/// The scenes that end by switching on their first child get the stage's finish zone there.
struct SceneDef {
  std::string kind;
  ZoneDef zone;
  /// Tabela: the points (x, z) the traffic travels along; positions.
  std::vector<th::Vector2> path;
};

/// The scene kinds a level file may name.
inline constexpr const char* kSceneKinds[] = {"tutorial_1", "tutorial_2", "Stage4TruckStop", "Stage16TruckStop",
                                              "l2s6zilboz", "Tabela",     "CarFreer",       "DropScript"};

/// A tree in the way that the winch pulls over: standing, or felled and lying across the track.
struct WinchTreeDef {
  /// A position.
  th::Vector2 at;
  /// Degrees about Y, an angle; a felled trunk lies along its local X.
  float yaw = 0;
  bool fallen = false;
};

/// The weather kinds: rain zone and drops, snow on the ground, sand sprayed by the wheels.
inline constexpr const char* kWeathers[] = {"clear", "rain", "snow", "sand"};

/// One stage of the level: its root object, the truck's start pose and everything inside.
struct StageDef {
  std::string root;
  /// Id of the stage's name in the game text table ("stage_name_00").
  std::string name;
  /// Key of the map (in LevelDef::maps) the stage is driven on; empty: the level's own terrain.
  std::string map;
  /// The stage's own dirt track on its map (replaces the map's): positions, and a width in
  /// 0.1..1000 (0 keeps the map's).
  std::vector<th::Vector2> track;
  float trackWidth = 0;
  std::string weather = "clear";
  /// Game seconds the autopilot may take for the stage; range 0..3600.
  float timeBudget = 0;
  std::vector<SceneDef> scenes;
  std::vector<WinchTreeDef> winchTrees;
  /// A position.
  th::Vector2 start;
  /// Degrees about Y the truck faces at the start; an angle.
  float startYaw = 0;
  std::vector<ZoneDef> finish, fail, cooling;
  std::vector<MudDef> mud;
  std::vector<WaterDef> water;
  std::vector<DialogueDef> dialogue;
  /// Points (x, z) the autopilot drives through, in order, positions; the last lies in the finish
  /// zone.
  std::vector<th::Vector2> route;
};

/// A map: the ground and the forest a stage is driven on (a level file without stages).
struct MapDef {
  std::string name;
  TerrainDef terrain;
  std::vector<TreesDef> trees;
  /// Sky and fog colour and the grass tint of the ground: r, g, b, each in range 0..1.
  th::Vector3 sky{0.62f, 0.72f, 0.82f};
  th::Vector3 grass{0.9f, 0.95f, 0.85f};
};

struct LevelDef {
  std::string name;
  TerrainDef terrain;
  std::vector<TreesDef> trees;
  th::Vector3 sky{0.62f, 0.72f, 0.82f};
  th::Vector3 grass{0.9f, 0.95f, 0.85f};
  /// Map key -> resource path of its map file ("forest" -> "levels/maps/forest").
  std::vector<std::pair<std::string, std::string>> maps;
  std::vector<StageDef> stages;
};

/// The empty flat level a broken file falls back to: flat ground and `stages` empty stages
/// starting at the origin.
LevelDef flatLevel(int stages);

/// Reads a level from JSON text. `file` names the source in messages. A bad entry (a zone, a
/// tree group ..., or a number in it outside its range) is a logged error naming the file, the
/// field and the value, and is left out; a file that does not parse or lacks a usable terrain
/// gives nullopt after a logged error.
std::optional<LevelDef> parseLevel(const std::string& text, const std::string& file, th::Log& log);

/// The level at resource path `path` ("levels/demo"), read with the world's Resources; a missing
/// or broken file is a logged error and flatLevel(`stagesWanted`).
LevelDef loadLevel(th::World& world, const std::string& path, int stagesWanted);

/// Reads a map file's JSON text (terrain, trees, sky, grass); nullopt after a logged error.
std::optional<MapDef> parseMap(const std::string& text, const std::string& file, th::Log& log);

/// The level as stage `index` is driven on it: the terrain and forest of the stage's map (read
/// with the world's Resources) with the stage's own track, and every other stage left empty but
/// for its root name, so the scene builds only what this stage needs. A stage without a map
/// keeps the level's terrain; a missing or broken map file is a logged error and flat ground.
LevelDef stageLevel(th::World& world, const LevelDef& level, size_t index);
/// The same with the map already read (tools and tests that hold the maps themselves).
LevelDef stageLevel(const LevelDef& level, size_t index, const MapDef* map);

/// Height in metres of the level's ground at (x, z), as the builder makes it (hills, the flat
/// track and the dips the stages' water fills).
float groundHeight(const LevelDef& level, th::Vector2 at);
/// Height in metres of a stretch of water's surface.
float waterLevel(const LevelDef& level, const WaterDef& water);

/// What buildLevel made.
struct BuiltLevel {
  th::GameObject* terrain = nullptr;
  /// One root per stage, in order; each holds its zones, mud, water, triggers and "Route".
  std::vector<th::GameObject*> stageRoots;
};

/// Builds the terrain (rendered and solid), the forest and every stage's contents.
/// Call inside a creation batch; needs the Templates service for the trees.
BuiltLevel buildLevel(th::World& world, const LevelDef& level);

/// Name of the object under a stage root whose children, in order, are the route points.
inline constexpr const char* kRouteObject = "Route";

/// What a driver sees of the way: the track's dressing (under the terrain), its posts along both
/// edges, the signs on the outside of bends, and the beacon standing in every finish zone.
inline constexpr const char* kTrackDressing = "TrackDressing";
inline constexpr const char* kEdgePostLeft = "EdgePostL";
inline constexpr const char* kEdgePostRight = "EdgePostR";
inline constexpr const char* kBendSign = "BendSign";
inline constexpr const char* kFinishBeacon = "FinishBeacon";

}  // namespace content::levels
