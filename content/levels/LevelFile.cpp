/*
 * Turns JSON text into level and map definitions, checking values as they are read. The small
 * readers fetch one value, test its type and range, and throw a FieldError carrying its path; the
 * readers for terrain, trees, scenes and stages are built from them. An error inside an item read
 * by entries costs that item, while one outside such a list refuses the whole level or map.
 * parseLevel and parseMap log a refusal and return nothing, and loadLevel then puts a flat level
 * in its place. stageLevel comes afterwards and joins one stage of a loaded level with the terrain
 * it is driven on.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "content/levels/Level.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"

namespace content::levels {

namespace {

using Json = nlohmann::json;

constexpr float kFlatSize = 400;
constexpr int kFlatResolution = 33;

/// A field of the file that cannot be used; `what` names the field's path.
struct FieldError : std::runtime_error {
  // The two parts become the message that entries, parseLevel and parseMap log, as in
  // "stages[0].root: missing".
  FieldError(const std::string& field, const std::string& problem) : std::runtime_error(field + ": " + problem) {}
};

// An empty path stands for the top of the file and adds no dot: "" and "trees" give "trees", while
// "stages[0]" and "root" give "stages[0].root".
std::string join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string at(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Null means the key is absent, or that the value is not an object at all. A key written with a
// JSON null counts as present, so it fails the caller's type check instead of taking the fallback.
// The pointer leads into the parsed document and must not outlive it.
const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

/// The values a number of the file may take, inclusive.
struct Range {
  double min, max;
};

constexpr Range kPosition{-10000, 10000};  // metres from the origin, x or z
constexpr Range kHeight{-1000, 1000};      // metres
constexpr Range kAngle{-360, 360};         // degrees
// The lower bound is above zero, so a box read with this range has some extent on each axis.
constexpr Range kExtent{0.01, 1000};       // metres, a zone's or patch's size on one axis

/// Every number a level file holds, by field, with the values it may take; Level.h documents
/// each beside its field. A new field gets its line here.
const std::map<std::string_view, Range, std::less<>> kRanges{
    {"terrain.size", {1, 20000}},
    {"terrain.resolution", {2, 1025}},
    {"terrain.baseHeight", kHeight},
    {"terrain.rimHeight", kHeight},
    {"terrain.heights", kHeight},
    {"terrain.track.points", kPosition},
    {"terrain.track.width", {0.1, 1000}},
    {"hill.amplitude", kHeight},
    {"hill.wavelength", {0.1, 100000}},
    {"hill.phase", {-1000, 1000}},
    {"hill.direction", kAngle},
    {"trees.count", {0, 100000}},
    {"trees.areaMin", kPosition},
    {"trees.areaMax", kPosition},
    {"trees.seed", {0, 1 << 30}},
    {"trees.rotationY", {0, 360}},
    {"trees.minHeight", {0.1, 200}},
    {"trees.maxHeight", {0.1, 200}},
    {"trees.trackClearance", {0, 1000}},
    {"stage.start", kPosition},
    {"stage.startYaw", kAngle},
    {"stage.route", kPosition},
    {"zone.center", kPosition},
    {"zone.size", kExtent},
    {"zone.yaw", kAngle},
    {"mud.center", kPosition},
    {"mud.size", kExtent},
    {"mud.forwardStiffness", {0.01, 10}},
    {"mud.sidewaysStiffness", {0.01, 10}},
    {"water.center", kPosition},
    {"water.size", kExtent},
    {"water.depth", {0.01, 100}},
    {"zone.depth", {0, 100}},
    {"trees.band", {0, 1000}},
    {"stage.track.points", kPosition},
    {"stage.track.width", {0.1, 1000}},
    {"stage.timeBudget", {0, 3600}},
    {"scene.path", kPosition},
    {"winchTree.at", kPosition},
    {"winchTree.yaw", kAngle},
    {"colour", {0, 1}},
};

// A stream drops trailing zeros, where std::to_string would print 0.01 as 0.010000. It keeps six
// significant digits, so a large bound is shown rounded: 1 << 30 reads 1.07374e+09.
std::string shortest(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// A field with no line in kRanges is refused like a bad value, so a forgotten table entry shows in
// the log as soon as a file uses that field.
Range rangeOf(std::string_view field, const std::string& path) {
  auto it = kRanges.find(field);
  if (it == kRanges.end()) throw FieldError(path, "has no allowed range (field " + std::string(field) + ")");
  return it->second;
}

/// A number of `field` within its range; `path` names it in messages.
float number(const Json& value, std::string_view field, const std::string& path) {
  if (!value.is_number()) throw FieldError(path, "expected a number");
  const Range range = rangeOf(field, path);
  // Checked as a double before narrowing: 1e39 would become an infinite float.
  const double v = value.get<double>();
  // Written as a negated inside test so that a NaN, which fails both comparisons, would be refused
  // too. Both ends belong to the range: a yaw of 360 passes and 360.5 throws.
  if (!(v >= range.min && v <= range.max))
    throw FieldError(path, value.dump() + " is outside " + shortest(range.min) + " to " + shortest(range.max));
  return static_cast<float>(v);
}

// Only a value from the file is checked; the fallback is returned as given, without a look at the
// range table.
float number(const Json& object, const char* key, std::string_view field, const std::string& path, float fallback) {
  const Json* v = member(object, key);
  return v ? number(*v, field, join(path, key)) : fallback;
}

// Throws where the optional form would fall back, which costs the enclosing list entry or, outside
// such a list, the whole file.
float requiredNumber(const Json& object, const char* key, std::string_view field, const std::string& path) {
  const Json* v = member(object, key);
  if (!v) throw FieldError(join(path, key), "missing");
  return number(*v, field, join(path, key));
}

int whole(const Json& object, const char* key, std::string_view field, const std::string& path, int fallback) {
  const Json* v = member(object, key);
  if (!v) return fallback;
  const std::string p = join(path, key);
  // The parser stores a number written with a decimal point as floating point, so 33.0 is refused
  // here just like 33.5.
  if (!v->is_number_integer()) throw FieldError(p, "expected a whole number");
  // The range test inside number runs before the cast, so a count of 3000000000 throws instead of
  // overflowing int.
  return static_cast<int>(number(*v, field, p));
}

// An empty string in the file is returned as it is, not replaced by the fallback. Callers that
// need content, such as readStage for root, test for that themselves.
std::string text(const Json& object, const char* key, const std::string& path, std::string fallback) {
  const Json* v = member(object, key);
  if (!v) return fallback;
  if (!v->is_string()) throw FieldError(join(path, key), "expected text");
  return v->get<std::string>();
}

// The file's z goes into the y of the Vector2. Code that takes y from such a point is working on
// the ground's second axis, not on height.
th::Vector2 point(const Json& value, std::string_view field, const std::string& path) {
  if (!value.is_array() || value.size() != 2) throw FieldError(path, "expected [x, z]");
  return {number(value[0], field, at(path, 0)), number(value[1], field, at(path, 1))};
}

th::Vector2 requiredPoint(const Json& object, const char* key, std::string_view field, const std::string& path) {
  const Json* v = member(object, key);
  if (!v) throw FieldError(join(path, key), "missing");
  return point(*v, field, join(path, key));
}

// Leaving the key out gives the fallback, but a value that is present must hold both numbers; a
// single number for a square is refused.
th::Vector2 size2(const Json& object, const char* key, std::string_view field, const std::string& path,
                  th::Vector2 fallback) {
  const Json* v = member(object, key);
  return v ? point(*v, field, join(path, key)) : fallback;
}

th::Vector3 size3(const Json& object, const char* key, std::string_view field, const std::string& path,
                  th::Vector3 fallback) {
  const Json* v = member(object, key);
  if (!v) return fallback;
  const std::string p = join(path, key);
  if (!v->is_array() || v->size() != 3) throw FieldError(p, "expected [x, y, z]");
  return {number((*v)[0], field, at(p, 0)), number((*v)[1], field, at(p, 1)), number((*v)[2], field, at(p, 2))};
}

// An absent key gives an empty list, so callers that need points must check the count. One bad
// point throws for the whole list, unlike in entries, because skipping it would change the shape
// of the line.
std::vector<th::Vector2> points(const Json& object, const char* key, std::string_view field, const std::string& path) {
  std::vector<th::Vector2> out;
  const Json* v = member(object, key);
  if (!v) return out;
  const std::string p = join(path, key);
  if (!v->is_array()) throw FieldError(p, "expected a list of [x, z]");
  for (size_t i = 0; i < v->size(); ++i) out.push_back(point((*v)[i], field, at(p, i)));
  return out;
}

// Needed before fields are looked up: member finds nothing in a value that is not an object, so a
// number in its place would pass for an object with its fields left out.
void requireObject(const Json& value, const std::string& path) {
  if (!value.is_object()) throw FieldError(path, "expected an object");
}

/// Reads each entry of the list `key` with `read`; a bad entry is logged and left out.
template <class T, class Read>
std::vector<T> entries(const Json& object, const char* key, const std::string& path, const std::string& file,
                       th::Log& log, Read read) {
  std::vector<T> out;
  const Json* list = member(object, key);
  if (!list) return out;
  const std::string p = join(path, key);
  // A value of the wrong type is logged rather than thrown, so the enclosing level or stage still
  // loads, with this list empty.
  if (!list->is_array()) {
    log.error("Level file " + file + ": " + p + ": expected a list; left out");
    return out;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    // The try sits inside the loop so that one bad entry does not end it. Nested lists catch their
    // own errors: a bad zone at stages[1].fail[0] costs that zone, while a missing start costs the
    // whole of stages[1]. Order is kept, but entries after a dropped one move up a place.
    try {
      requireObject((*list)[i], at(p, i));
      // The list grows only once read has returned, so a half-read entry never gets in.
      out.push_back(read((*list)[i], at(p, i)));
    } catch (const FieldError& e) {
      log.error("Level file " + file + ": " + e.what() + "; entry left out");
    }
  }
  return out;
}

// readDialogue and readScene pass their own object here, so their center, size, yaw and depth sit
// beside their other keys and not in a nested zone object.
ZoneDef readZone(const Json& z, const std::string& path) {
  ZoneDef zone;
  zone.center = requiredPoint(z, "center", "zone.center", path);
  zone.size = size3(z, "size", "zone.size", path, zone.size);
  zone.yaw = number(z, "yaw", "zone.yaw", path, 0);
  // The ground code uses depth for a stage's fail zones, where groundHeight digs a ravine if it is
  // above 0.
  zone.depth = number(z, "depth", "zone.depth", path, 0);
  return zone;
}

// Only amplitude must be given. natural adds amplitude * sin(2 * PI * along / wavelength + phase),
// so phase is in radians while direction is in degrees, and direction 0 sends the wave along z.
// The range table keeps a wavelength from the file away from zero, by which natural would
// otherwise divide.
Hill readHill(const Json& h, const std::string& path) {
  Hill hill;
  hill.amplitude = requiredNumber(h, "amplitude", "hill.amplitude", path);
  hill.wavelength = number(h, "wavelength", "hill.wavelength", path, hill.wavelength);
  hill.phase = number(h, "phase", "hill.phase", path, 0);
  hill.direction = number(h, "direction", "hill.direction", path, 0);
  return hill;
}

// An error here, other than in a hill, refuses the whole file, because parseLevel and parseMap
// call this outside entries.
TerrainDef readTerrain(const Json& t, const std::string& file, th::Log& log) {
  const std::string path = "terrain";
  requireObject(t, path);
  TerrainDef terrain;
  terrain.size = number(t, "size", "terrain.size", path, terrain.size);
  // whole has no required form, so absence is caught here and the fallback of 0 below is not
  // reached.
  if (!member(t, "resolution")) throw FieldError(join(path, "resolution"), "missing");
  // Must be read before heights, whose expected count comes from it. The minimum of 2 in the range
  // table matters because sampleGrid divides by resolution - 1.
  terrain.resolution = whole(t, "resolution", "terrain.resolution", path, 0);
  terrain.baseHeight = number(t, "baseHeight", "terrain.baseHeight", path, 0);
  terrain.rimHeight = number(t, "rimHeight", "terrain.rimHeight", path, 0);
  terrain.hills = entries<Hill>(t, "hills", path, file, log, readHill);
  // Given heights replace the formula: natural then samples this grid and ignores baseHeight,
  // hills and rimHeight, and dryHeight no longer levels the track.
  if (const Json* heights = member(t, "heights")) {
    const std::string p = join(path, "heights");
    // Samples lie row by row along x, one row for each z. At resolution 33 the file needs 1089
    // numbers, and index 34 is x 1, z 1.
    const size_t wanted = static_cast<size_t>(terrain.resolution) * static_cast<size_t>(terrain.resolution);
    if (!heights->is_array() || heights->size() != wanted)
      throw FieldError(p, "expected " + std::to_string(wanted) + " numbers (resolution x resolution)");
    for (size_t i = 0; i < heights->size(); ++i)
      terrain.heights.push_back(number((*heights)[i], "terrain.heights", at(p, i)));
  }
  if (const Json* track = member(t, "track")) {
    const std::string p = join(path, "track");
    requireObject(*track, p);
    terrain.track = points(*track, "points", "terrain.track.points", p);
    terrain.trackWidth = number(*track, "width", "terrain.track.width", p, terrain.trackWidth);
  }
  return terrain;
}

TreesDef readTrees(const Json& t, const std::string& path) {
  TreesDef trees;
  trees.species = text(t, "species", path, trees.species);
  if (trees.species != "pine" && trees.species != "birch")
    throw FieldError(join(path, "species"), "\"" + trees.species + "\" is not \"pine\" or \"birch\"");
  trees.count = whole(t, "count", "trees.count", path, 0);
  trees.areaMin = requiredPoint(t, "areaMin", "trees.areaMin", path);
  trees.areaMax = requiredPoint(t, "areaMax", "trees.areaMax", path);
  // Equal edges fail too, so the area has some extent on both axes: areaMin [0, 0] with areaMax
  // [50, 0] is refused.
  if (!(trees.areaMax.x > trees.areaMin.x && trees.areaMax.y > trees.areaMin.y))
    throw FieldError(join(path, "areaMax"), "must lie beyond areaMin on both axes");
  trees.seed = static_cast<unsigned>(whole(t, "seed", "trees.seed", path, 1));
  trees.rotationY = number(t, "rotationY", "trees.rotationY", path, trees.rotationY);
  trees.minHeight = number(t, "minHeight", "trees.minHeight", path, trees.minHeight);
  trees.maxHeight = number(t, "maxHeight", "trees.maxHeight", path, trees.maxHeight);
  // Compared after the defaults are filled in, so a file giving only a minHeight above the default
  // maxHeight is refused too. Equal heights pass.
  if (trees.maxHeight < trees.minHeight) throw FieldError(join(path, "maxHeight"), "is below minHeight");
  trees.trackClearance = number(t, "trackClearance", "trees.trackClearance", path, trees.trackClearance);
  trees.band = number(t, "band", "trees.band", path, 0);
  return trees;
}

MudDef readMud(const Json& m, const std::string& path) {
  MudDef mud;
  mud.center = requiredPoint(m, "center", "mud.center", path);
  mud.size = size2(m, "size", "mud.size", path, mud.size);
  mud.forwardStiffness = number(m, "forwardStiffness", "mud.forwardStiffness", path, mud.forwardStiffness);
  mud.sidewaysStiffness = number(m, "sidewaysStiffness", "mud.sidewaysStiffness", path, mud.sidewaysStiffness);
  return mud;
}

WaterDef readWater(const Json& w, const std::string& path) {
  WaterDef water;
  water.center = requiredPoint(w, "center", "water.center", path);
  water.size = size2(w, "size", "water.size", path, water.size);
  // Measured down from the water surface, which waterLevel puts 0.3 metres under the dry ground at
  // the centre; a depth of 1 puts the bed 1.3 metres below that ground.
  water.depth = number(w, "depth", "water.depth", path, water.depth);
  return water;
}

DialogueDef readDialogue(const Json& d, const std::string& path) {
  DialogueDef dialogue;
  dialogue.line = text(d, "line", path, "");
  // text gives an empty string for an absent key, so an absent line and an empty one are treated
  // alike.
  if (dialogue.line.empty()) throw FieldError(join(path, "line"), "missing");
  dialogue.speaker = text(d, "speaker", path, dialogue.speaker);
  if (dialogue.speaker != "radio" && dialogue.speaker != "dalko" && dialogue.speaker != "yaven")
    throw FieldError(join(path, "speaker"), "\"" + dialogue.speaker + "\" is not radio, dalko or yaven");
  dialogue.zone = readZone(d, path);
  return dialogue;
}

// N comes from the array itself, so the whole list is compared and printed without a separate
// count. The fallback is checked like a value from the file: an absent key passes only if its
// fallback is among the allowed names.
template <size_t N>
std::string oneOf(const Json& object, const char* key, const std::string& path, std::string fallback,
                  const char* const (&allowed)[N]) {
  std::string value = text(object, key, path, std::move(fallback));
  for (const char* a : allowed)
    if (value == a) return value;
  std::string list;
  for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
  throw FieldError(join(path, key), "\"" + value + "\" is not one of " + list);
}

SceneDef readScene(const Json& s, const std::string& path) {
  SceneDef scene;
  scene.kind = oneOf(s, "kind", path, "", kSceneKinds);
  scene.zone = readZone(s, path);
  scene.path = points(s, "path", "scene.path", path);
  // points returns an empty list for an absent path, so this also catches a scene of this kind
  // with no path at all.
  if (scene.kind == "Tabela" && scene.path.size() < 2) throw FieldError(join(path, "path"), "needs at least two points");
  return scene;
}

WinchTreeDef readWinchTree(const Json& t, const std::string& path) {
  WinchTreeDef tree;
  tree.at = requiredPoint(t, "at", "winchTree.at", path);
  tree.yaw = number(t, "yaw", "winchTree.yaw", path, 0);
  if (const Json* f = member(t, "fallen")) {
    // The numbers 0 and 1 are refused. Without the key, fallen keeps the default of WinchTreeDef.
    if (!f->is_boolean()) throw FieldError(join(path, "fallen"), "expected true or false");
    tree.fallen = f->get<bool>();
  }
  return tree;
}

// Channels run from 0 to 1, so [255, 0, 0] is refused. The callers read colours outside entries,
// so a bad one refuses the whole file.
th::Vector3 colour(const Json& object, const char* key, const std::string& path, th::Vector3 fallback) {
  const Json* v = member(object, key);
  if (!v) return fallback;
  const std::string p = join(path, key);
  if (!v->is_array() || v->size() != 3) throw FieldError(p, "expected [r, g, b]");
  return {number((*v)[0], "colour", at(p, 0)), number((*v)[1], "colour", at(p, 1)), number((*v)[2], "colour", at(p, 2))};
}

// A bad field of the stage itself drops the stage, while a bad item in its lists costs only that
// item. The file name and log are passed in for those inner lists.
StageDef readStage(const Json& s, const std::string& path, const std::string& file, th::Log& log) {
  StageDef stage;
  stage.root = text(s, "root", path, "");
  if (stage.root.empty()) throw FieldError(join(path, "root"), "missing");
  stage.name = text(s, "name", path, "");
  stage.map = text(s, "map", path, "");
  if (const Json* track = member(s, "track")) {
    const std::string p = join(path, "track");
    requireObject(*track, p);
    stage.track = points(*track, "points", "stage.track.points", p);
    // A single point makes no line. No points at all is accepted, and stageLevel then keeps the
    // track of the terrain.
    if (stage.track.size() == 1) throw FieldError(join(p, "points"), "needs at least two points");
    stage.trackWidth = number(*track, "width", "stage.track.width", p, 7);
  }
  stage.weather = oneOf(s, "weather", path, "clear", kWeathers);
  stage.timeBudget = number(s, "timeBudget", "stage.timeBudget", path, 0);
  stage.scenes = entries<SceneDef>(s, "scenes", path, file, log, readScene);
  stage.winchTrees = entries<WinchTreeDef>(s, "winchTrees", path, file, log, readWinchTree);
  stage.start = requiredPoint(s, "start", "stage.start", path);
  stage.startYaw = number(s, "startYaw", "stage.startYaw", path, 0);
  stage.finish = entries<ZoneDef>(s, "finish", path, file, log, readZone);
  stage.fail = entries<ZoneDef>(s, "fail", path, file, log, readZone);
  stage.cooling = entries<ZoneDef>(s, "cooling", path, file, log, readZone);
  stage.mud = entries<MudDef>(s, "mud", path, file, log, readMud);
  stage.water = entries<WaterDef>(s, "water", path, file, log, readWater);
  stage.dialogue = entries<DialogueDef>(s, "dialogue", path, file, log, readDialogue);
  stage.route = points(s, "route", "stage.route", path);
  return stage;
}

}  // namespace

// Roots count from 1, so flatLevel(2) holds Stage1 and Stage2. With 0 it gives just the flat
// terrain, which is how stageLevel uses it.
LevelDef flatLevel(int stages) {
  LevelDef level;
  level.name = "Flat";
  level.terrain.size = kFlatSize;
  level.terrain.resolution = kFlatResolution;
  for (int i = 0; i < stages; ++i) {
    StageDef stage;
    stage.root = "Stage" + std::to_string(i + 1);
    level.stages.push_back(stage);
  }
  return level;
}

// A level with entries left out is still returned, and the log is the only sign of it. Nothing is
// returned for broken JSON or for a bad field outside the lists.
std::optional<LevelDef> parseLevel(const std::string& source, const std::string& file, th::Log& log) {
  // The last argument turns parse exceptions off; a syntax error gives a discarded value instead.
  Json root = Json::parse(source, nullptr, false);
  if (root.is_discarded()) {
    log.error("Level file " + file + ": not valid JSON");
    return std::nullopt;
  }
  try {
    requireObject(root, "(top)");
    LevelDef level;
    level.name = text(root, "name", "", "");
    // A level of maps carries no terrain of its own: each stage is driven on its map's.
    const Json* terrain = member(root, "terrain");
    // Declared in this block and not inside the if below, because terrain may point at it until
    // readTerrain has run.
    const Json flat = Json{{"resolution", kFlatResolution}, {"size", kFlatSize}};
    // A terrain given in the file wins over the flat one, even beside maps.
    if (!terrain && member(root, "maps")) terrain = &flat;
    if (!terrain) throw FieldError("terrain", "missing");
    level.terrain = readTerrain(*terrain, file, log);
    level.trees = entries<TreesDef>(root, "trees", "", file, log, readTrees);
    level.sky = colour(root, "sky", "", level.sky);
    level.grass = colour(root, "grass", "", level.grass);
    if (const Json* maps = member(root, "maps")) {
      requireObject(*maps, "maps");
      // Keys arrive in sorted order, not in the order of the file. A value that is not text
      // refuses the whole level, since this loop runs outside entries.
      for (const auto& [key, value] : maps->items()) {
        if (!value.is_string()) throw FieldError("maps." + key, "expected the map file's resource path");
        level.maps.emplace_back(key, value.get<std::string>());
      }
    }
    level.stages = entries<StageDef>(root, "stages", "", file, log, [&](const Json& s, const std::string& path) {
      return readStage(s, path, file, log);
    });
    for (size_t i = 0; i < level.stages.size(); ++i) {
      const StageDef& stage = level.stages[i];
      if (stage.map.empty()) continue;
      // An unknown key is reported but kept on the stage; stageLevel later finds no match for it
      // and uses flat ground.
      const bool known = std::any_of(level.maps.begin(), level.maps.end(), [&](const auto& m) { return m.first == stage.map; });
      if (!known) log.error("Level file " + file + ": stages[" + std::to_string(i) + "].map: \"" + stage.map +
                            "\" is not in maps; the stage is driven on flat ground");
    }
    level.stages = entries<StageDef>(root, "stages", "", file, log, [&](const Json& s, const std::string& path) {
      return readStage(s, path, file, log);
    });
    return level;
  } catch (const FieldError& e) {
    log.error("Level file " + file + ": " + e.what());
    return std::nullopt;
  }
}

// Gives at least stagesWanted stages whatever state the file is in. A file with more stages keeps
// the extra ones.
LevelDef loadLevel(th::World& world, const std::string& path, int stagesWanted) {
  auto* resources = world.findSystem<th::Resources>();
  // A world without a Resources system is handled like an empty file.
  const std::string source = resources ? resources->loadText(path) : std::string();
  std::optional<LevelDef> level;
  if (source.empty()) {
    world.log().error("Level file " + path + ": missing or empty; using an empty flat stage");
  } else {
    level = parseLevel(source, path, world.log());
    if (!level) world.log().error("Level file " + path + ": using an empty flat stage");
  }
  if (!level) return flatLevel(stagesWanted);
  for (int i = static_cast<int>(level->stages.size()); i < stagesWanted; ++i) {
    world.log().error("Level file " + path + ": stages[" + std::to_string(i) + "]: missing; an empty stage stands in");
    // flatLevel(i + 1) is built just for its last stage, whose root carries the right number: i =
    // 2 gives Stage3.
    level->stages.push_back(flatLevel(i + 1).stages.back());
  }
  return *level;
}

std::optional<MapDef> parseMap(const std::string& source, const std::string& file, th::Log& log) {
  Json root = Json::parse(source, nullptr, false);
  if (root.is_discarded()) {
    log.error("Map file " + file + ": not valid JSON");
    return std::nullopt;
  }
  try {
    requireObject(root, "(top)");
    MapDef map;
    map.name = text(root, "name", "", "");
    const Json* terrain = member(root, "terrain");
    if (!terrain) throw FieldError("terrain", "missing");
    map.terrain = readTerrain(*terrain, file, log);
    map.trees = entries<TreesDef>(root, "trees", "", file, log, readTrees);
    map.sky = colour(root, "sky", "", map.sky);
    map.grass = colour(root, "grass", "", map.grass);
    return map;
  } catch (const FieldError& e) {
    log.error("Map file " + file + ": " + e.what());
    return std::nullopt;
  }
}

// The stage list keeps its full length so that index still fits, but only the chosen stage keeps
// its content. groundHeight, insideWater and insideMud walk all stages of a level, so another
// stage's water or ravines would otherwise shape this one's ground.
LevelDef stageLevel(const LevelDef& level, size_t index, const MapDef* map) {
  LevelDef out;
  out.name = level.name;
  out.maps = level.maps;
  if (map) {
    out.terrain = map->terrain;
    out.trees = map->trees;
    out.sky = map->sky;
    out.grass = map->grass;
  } else if (level.stages.size() > index && !level.stages[index].map.empty()) {
    // The stage names a map but none was passed in. Trees, sky and grass keep the defaults of
    // LevelDef and are not taken from the level.
    out.terrain = flatLevel(0).terrain;
  } else {
    out.terrain = level.terrain;
    out.trees = level.trees;
    out.sky = level.sky;
    out.grass = level.grass;
  }
  for (size_t i = 0; i < level.stages.size(); ++i) {
    if (i == index) {
      out.stages.push_back(level.stages[i]);
      continue;
    }
    StageDef empty;
    empty.root = level.stages[i].root;
    empty.name = level.stages[i].name;
    empty.map = level.stages[i].map;
    out.stages.push_back(empty);
  }
  // Has to follow the branches above, which replace the terrain as a whole and would wipe out the
  // stage's own track.
  if (index < level.stages.size() && !level.stages[index].track.empty()) {
    out.terrain.track = level.stages[index].track;
    out.terrain.trackWidth = level.stages[index].trackWidth;
  }
  return out;
}

// A null map passed on from here has two outcomes: a stage without a map key gets the level's own
// terrain, and one with a key gets flat ground.
LevelDef stageLevel(th::World& world, const LevelDef& level, size_t index) {
  if (index >= level.stages.size() || level.stages[index].map.empty()) return stageLevel(level, index, nullptr);
  const std::string& key = level.stages[index].map;
  auto it = std::find_if(level.maps.begin(), level.maps.end(), [&](const auto& m) { return m.first == key; });
  // Nothing is logged here because parseLevel has already reported the unknown key.
  if (it == level.maps.end()) return stageLevel(level, index, nullptr);
  auto* resources = world.findSystem<th::Resources>();
  const std::string source = resources ? resources->loadText(it->second) : std::string();
  if (source.empty()) {
    world.log().error("Map file " + it->second + ": missing or empty; the stage is driven on flat ground");
    return stageLevel(level, index, nullptr);
  }
  const std::optional<MapDef> map = parseMap(source, it->second, world.log());
  if (!map) world.log().error("Map file " + it->second + ": the stage is driven on flat ground");
  // The pointer leads into the local map, which lives long enough because the other stageLevel
  // copies what it needs before returning.
  return stageLevel(level, index, map ? &*map : nullptr);
}

}  // namespace content::levels
