#include <algorithm>
#include <cmath>
#include <vector>

#include "content/levels/Level.h"
#include "content/levels/detail/Ground.h"
#include "content/models/Models.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/stage/DistantBeacon.h"

namespace content::levels {

namespace {

/// Metres between the stations the ribbons are cut at.
constexpr float kStation = 1;
/// Ruts: two dark strips where the wheels run, metres from the centre line, and their half width.
constexpr float kRutOffset = models::TruckSize::kHalfTrack;
constexpr float kRutHalfWidth = 0.28f;
/// The verge: a strip of pale gravel along each edge of the track.
constexpr float kVergeHalfWidth = 0.35f;
/// Ribbons lie this far above the ground so they never flicker through it.
constexpr float kRibbonLift = 0.05f;
/// Edge posts: metres apart along the track, metres outside its edge, size.
constexpr float kPostSpacing = 14;
constexpr float kPostOutside = 0.7f;
constexpr th::Vector3 kPostSize{0.14f, 1.1f, 0.14f};
constexpr float kReflectorHeight = 0.18f;
/// A turn of at least this many degrees at a corner of the centre line gets a sign.
constexpr float kBendAngle = 15;
/// Bend signs: metres outside the track's edge, the board's size and height.
constexpr float kSignOutside = 1.6f;
/// Hairpins put the sign no farther out than twice its distance on a gentle bend.
constexpr float kSharpestBendCos = 0.5f;
constexpr th::Vector3 kBoardSize{1.8f, 0.6f, 0.06f};
constexpr float kBoardHeight = 1.5f;
constexpr float kSignPostWidth = 0.12f;
/// Chevron bars on the board: length, thickness, horizontal spacing.
constexpr float kChevronLength = 0.36f, kChevronThickness = 0.08f, kChevronStep = 0.5f;
constexpr int kChevrons = 3;
/// The beacon: a pole of alternating bands, metres.
constexpr float kBeaconRadius = 0.45f, kBeaconHeight = 28, kBeaconBand = 2;
constexpr float kBeaconLampRadius = 1.1f;
/// The beacon reads through the haze far beyond the scenery, but still fades at the horizon.
constexpr float kBeaconFogReach = 8;
constexpr int kRoundSides = 10;

const th::Color kRutColour{0.3f, 0.2f, 0.12f, 1};
const th::Color kVergeColour{0.78f, 0.74f, 0.6f, 1};
const th::Color kPostColour{0.95f, 0.95f, 0.92f, 1};
// Left posts carry an orange reflector and right posts a white one, as on a country road.
const th::Color kLeftReflector{1.0f, 0.45f, 0.05f, 1};
const th::Color kRightReflector{0.85f, 0.9f, 1.0f, 1};
const th::Color kBoardColour{1.0f, 0.82f, 0.1f, 1};
const th::Color kChevronColour{0.08f, 0.08f, 0.08f, 1};
const th::Color kBeaconColour{1.0f, 0.55f, 0.05f, 1};
const th::Color kBeaconBandColour{1, 1, 1, 1};

/// A point of the centre line every kStation metres, with the direction the track runs there.
struct Station {
  th::Vector2 at;
  th::Vector2 along;
  /// Metres from the track's first point.
  float distance;
};

th::Vector2 normalised(th::Vector2 v) {
  const float m = v.magnitude();
  return m > 0 ? th::Vector2{v.x / m, v.y / m} : th::Vector2{0, 1};
}

/// The track's right-hand side when looking along `along`.
th::Vector2 rightOf(th::Vector2 along) { return {along.y, -along.x}; }

std::vector<Station> stations(const std::vector<th::Vector2>& track) {
  std::vector<Station> out;
  float travelled = 0, carry = 0;
  for (size_t i = 0; i + 1 < track.size(); ++i) {
    const th::Vector2 a = track[i], ab = track[i + 1] - a;
    const float length = ab.magnitude();
    float s = carry;
    for (; s < length; s += kStation) out.push_back({a + ab * (s / length), {}, travelled + s});
    carry = s - length;
    travelled += length;
  }
  if (track.size() >= 2) out.push_back({track.back(), {}, travelled});
  // Directions from the neighbours, so a corner turns over a couple of metres, not at a seam.
  for (size_t i = 0; i < out.size(); ++i) {
    const th::Vector2 from = out[i > 0 ? i - 1 : i].at, to = out[i + 1 < out.size() ? i + 1 : i].at;
    out[i].along = normalised(to - from);
  }
  return out;
}

/// True where a ribbon would float over mud or water, whose surfaces move.
bool overSurface(const LevelDef& level, th::Vector2 p) { return insideMud(level, p, 0) || insideWater(level, p, 0); }

/// A strip `halfWidth` each side of the line `offset` metres right of the centre line, cut where
/// it would cross mud or water.
th::MeshPtr ribbon(const LevelDef& level, const std::vector<Station>& line, float offset, float halfWidth,
                   const std::string& name) {
  std::vector<th::Vector3> vertices;
  std::vector<th::Vector2> uv;
  std::vector<uint32_t> triangles;
  for (size_t i = 0; i < line.size(); ++i) {
    const th::Vector2 side = rightOf(line[i].along);
    const th::Vector2 middle = line[i].at + side * offset;
    for (float across : {-halfWidth, halfWidth}) {
      const th::Vector2 p = middle + side * across;
      vertices.push_back(onGround(level, p, kRibbonLift));
      uv.push_back({across, line[i].distance});
    }
    if (i == 0 || overSurface(level, middle) || overSurface(level, line[i - 1].at + rightOf(line[i - 1].along) * offset))
      continue;
    const auto v = static_cast<uint32_t>(2 * i);
    triangles.insert(triangles.end(), {v - 2, v, v - 1, v - 1, v, v + 1});
  }
  auto mesh = std::make_shared<th::Mesh>(name);
  mesh->setVertices(std::move(vertices));
  mesh->setUv(std::move(uv));
  mesh->setTriangles(std::move(triangles));
  mesh->recalculateNormals();
  return mesh;
}

th::MeshPtr postMesh(th::Color reflector) {
  th::MeshBuilder b;
  b.box(kPostSize, {{0, kPostSize.y / 2, 0}}, kPostColour);
  b.box({kPostSize.x * 1.1f, kReflectorHeight, kPostSize.z * 1.1f}, {{0, kPostSize.y - kReflectorHeight, 0}}, reflector);
  return b.build("EdgePost");
}

/// A yellow board with black chevrons pointing right (`right`) or left, its face towards -z.
th::MeshPtr signMesh(bool right) {
  th::MeshBuilder b;
  b.box({kSignPostWidth, kBoardHeight, kSignPostWidth}, {{0, kBoardHeight / 2, kBoardSize.z}}, kPostColour);
  b.box(kBoardSize, {{0, kBoardHeight + kBoardSize.y / 2, 0}}, kBoardColour);
  const float half = kChevronLength / 2 * std::cos(45 * th::mathf::Deg2Rad);
  const float mirror = right ? 1.0f : -1.0f;
  const float face = -kBoardSize.z / 2 - 0.01f, middle = kBoardHeight + kBoardSize.y / 2;
  for (int i = 0; i < kChevrons; ++i) {
    const float tip = mirror * (static_cast<float>(i) - static_cast<float>(kChevrons - 1) / 2) * kChevronStep + mirror * half;
    const th::Vector3 bar{kChevronLength, kChevronThickness, 0.02f};
    b.box(bar, {{tip - mirror * half, middle + half, face}, th::Quaternion::euler(0, 0, -45 * mirror)}, kChevronColour);
    b.box(bar, {{tip - mirror * half, middle - half, face}, th::Quaternion::euler(0, 0, 45 * mirror)}, kChevronColour);
  }
  return b.build(right ? "BendSignRight" : "BendSignLeft");
}

float headingOf(th::Vector2 v) { return std::atan2(v.x, v.y) * th::mathf::Rad2Deg; }

void placeSigns(th::World& world, const LevelDef& level, th::Transform& parent, const th::MaterialPtr& look) {
  const std::vector<th::Vector2>& track = level.terrain.track;
  const th::MeshPtr rightSign = signMesh(true), leftSign = signMesh(false);
  for (size_t i = 1; i + 1 < track.size(); ++i) {
    const th::Vector2 in = normalised(track[i] - track[i - 1]), out = normalised(track[i + 1] - track[i]);
    const float turn = th::mathf::deltaAngle(headingOf(in), headingOf(out));
    if (std::fabs(turn) < kBendAngle) continue;
    // On the outside of the bend, facing the traffic coming into it.
    const th::Vector2 outside = normalised(rightOf(in) + rightOf(out)) * (turn > 0 ? -1.0f : 1.0f);
    // Along the bisector the outer edge lies farther out the sharper the bend.
    const float reach = (level.terrain.trackWidth / 2 + kSignOutside) /
                      std::max(std::cos(std::fabs(turn) / 2 * th::mathf::Deg2Rad), kSharpestBendCos);
    const th::Vector2 at = track[i] + outside * reach;
    th::GameObject& sign = world.createObject(kBendSign, &parent);
    sign.transform().setPositionAndRotation(onGround(level, at), th::Quaternion::euler(0, headingOf(in), 0));
    sign.addComponent<th::MeshRenderer>(turn > 0 ? rightSign : leftSign, look);
  }
}

void placePosts(th::World& world, const LevelDef& level, th::Transform& parent, const std::vector<Station>& line,
                const th::MaterialPtr& look) {
  const th::MeshPtr left = postMesh(kLeftReflector), right = postMesh(kRightReflector);
  const float out = level.terrain.trackWidth / 2 + kPostOutside;
  float next = 0;
  for (const Station& s : line) {
    if (s.distance < next) continue;
    next = s.distance + kPostSpacing;
    for (float side : {-1.0f, 1.0f}) {
      const th::Vector2 p = s.at + rightOf(s.along) * (side * out);
      // Inside a bend the edge of one leg lies on the other: no post on the way.
      if (insideWater(level, p, 0) || nearestOnTrack(level.terrain.track, p).distance < level.terrain.trackWidth / 2) continue;
      th::GameObject& post = world.createObject(side < 0 ? kEdgePostLeft : kEdgePostRight, &parent);
      post.transform().setPosition(onGround(level, p));
      post.addComponent<th::MeshRenderer>(side < 0 ? left : right, look);
    }
  }
}

}  // namespace

void dressTrack(th::World& world, const LevelDef& level, th::Transform& parent) {
  if (level.terrain.track.size() < 2) return;
  th::GameObject& root = world.createObject(kTrackDressing, &parent);
  // The ribbons' vertices are world points.
  root.transform().setPosition(th::Vector3::zero());
  const std::vector<Station> line = stations(level.terrain.track);
  auto& kit = models::ModelKit::of(world);
  const th::MaterialPtr rut = material("Lit", "Rut", kRutColour, kit.texture("Dirt"), 2);
  const th::MaterialPtr verge = material("Lit", "Verge", kVergeColour, kit.texture("Dirt"), 2);
  const float edge = level.terrain.trackWidth / 2;
  const struct {
    const char* name;
    float offset, halfWidth;
    const th::MaterialPtr& look;
  } strips[] = {{"RutLeft", -kRutOffset, kRutHalfWidth, rut},
                {"RutRight", kRutOffset, kRutHalfWidth, rut},
                {"VergeLeft", -edge, kVergeHalfWidth, verge},
                {"VergeRight", edge, kVergeHalfWidth, verge}};
  for (const auto& strip : strips)
    world.createObject(strip.name, &root.transform())
        .addComponent<th::MeshRenderer>(ribbon(level, line, strip.offset, strip.halfWidth, strip.name), strip.look);
  const th::MaterialPtr painted = material("Lit", "Signs", th::Color::white());
  placePosts(world, level, root.transform(), line, painted);
  placeSigns(world, level, root.transform(), painted);
}

void finishBeacon(th::World& world, th::GameObject& zoneObject, th::Vector3 size) {
  th::MeshBuilder pole;
  const int bands = static_cast<int>(kBeaconHeight / kBeaconBand);
  for (int i = 0; i < bands; ++i)
    pole.cylinder(kBeaconRadius, kBeaconBand, kRoundSides, {{0, kBeaconBand * (static_cast<float>(i) + 0.5f), 0}},
                  i % 2 == 0 ? kBeaconColour : kBeaconBandColour);
  pole.sphere(kBeaconLampRadius, 4, kRoundSides, {{0, kBeaconHeight, 0}}, kBeaconColour);
  th::GameObject& beacon = world.createObject(kFinishBeacon, &zoneObject.transform());
  // From the zone's centre down to the ground it stands on.
  beacon.transform().setLocalPosition({0, -size.y / 2, 0});
  th::MaterialPtr look = material(std::string(th::shaders::kUnlit), kFinishBeacon, th::Color::white());
  look->setFloat(th::props::kFogReach, kBeaconFogReach);
  // The pole is drawn by a child: past the view distance it is drawn nearer and smaller, while
  // the beacon itself, which the way-finder reads, stays where it stands.
  th::GameObject& sight = world.createObject("BeaconSight", &beacon.transform());
  sight.addComponent<th::MeshRenderer>(pole.build(kFinishBeacon), look);
  sight.addComponent<game::DistantBeacon>();
}

}  // namespace content::levels
