#include <algorithm>
#include <cmath>

#include "content/levels/Level.h"
#include "content/levels/detail/Ground.h"
#include "engine/math/Mathf.h"

namespace content::levels {

namespace {

/// Metres over which the flat track blends into the forest floor beside it.
constexpr float kShoulder = 6;
/// Metres of bank around a stretch of water: at least kShore, and long enough that a truck climbs
/// out of a ford (kShoreRun metres of bank per metre of dip), up to kLongestShore.
constexpr float kShore = 5;
constexpr float kShoreRun = 12;
constexpr float kLongestShore = 10;
/// A water surface sits this far below the dry ground at its centre, so its edge meets a bank.
constexpr float kWaterSink = 0.3f;
/// Metres around a scene's stop that lie level, and of the ramp up to the ground around.
constexpr float kPadRadius = 14;
constexpr float kPadRamp = 14;
/// Metres over which the ground falls into a ravine.
constexpr float kDropWall = 2.5f;
/// Share of the half size from the centre where the rim starts to climb.
constexpr float kRimStart = 0.85f;

float edge(float from, float to, float x) {
  const float t = th::mathf::clamp01((x - from) / (to - from));
  return t * t * (3 - 2 * t);
}

float sampleGrid(const TerrainDef& t, th::Vector2 p) {
  const float cell = t.size / static_cast<float>(t.resolution - 1);
  const float half = t.size / 2;
  const float fx = std::clamp((p.x + half) / cell, 0.0f, static_cast<float>(t.resolution - 1));
  const float fz = std::clamp((p.y + half) / cell, 0.0f, static_cast<float>(t.resolution - 1));
  const int x0 = std::min(static_cast<int>(fx), t.resolution - 2), z0 = std::min(static_cast<int>(fz), t.resolution - 2);
  const float ax = fx - static_cast<float>(x0), az = fz - static_cast<float>(z0);
  auto h = [&](int x, int z) { return t.heights[static_cast<size_t>(z) * static_cast<size_t>(t.resolution) + x]; };
  const float low = th::mathf::lerp(h(x0, z0), h(x0 + 1, z0), ax);
  const float high = th::mathf::lerp(h(x0, z0 + 1), h(x0 + 1, z0 + 1), ax);
  return th::mathf::lerp(low, high, az);
}

/// The rolling ground before the track and water shape it.
float natural(const TerrainDef& t, th::Vector2 p) {
  if (!t.heights.empty()) return sampleGrid(t, p);
  float h = t.baseHeight;
  for (const Hill& hill : t.hills) {
    const float a = hill.direction * th::mathf::Deg2Rad;
    const float along = p.x * std::sin(a) + p.y * std::cos(a);
    h += hill.amplitude * std::sin(2 * th::mathf::PI * along / hill.wavelength + hill.phase);
  }
  const float half = t.size / 2;
  const float out = std::max(std::fabs(p.x), std::fabs(p.y)) / half;
  return h + t.rimHeight * edge(kRimStart, 1, out);
}

/// The ground with the track levelled across its width (not yet the water dips).
float dryHeight(const TerrainDef& t, th::Vector2 p) {
  const float h = natural(t, p);
  if (t.track.empty() || !t.heights.empty()) return h;
  const TrackHit hit = nearestOnTrack(t.track, p);
  const float w = 1 - edge(t.trackWidth / 2, t.trackWidth / 2 + kShoulder, hit.distance);
  return th::mathf::lerp(h, natural(t, hit.nearest), w);
}

float rectDistance(th::Vector2 center, th::Vector2 size, th::Vector2 p) {
  const float dx = std::max(std::fabs(p.x - center.x) - size.x / 2, 0.0f);
  const float dz = std::max(std::fabs(p.y - center.y) - size.y / 2, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

TrackHit nearestOnTrack(const std::vector<th::Vector2>& track, th::Vector2 p) {
  TrackHit best{th::mathf::Infinity, p};
  if (track.size() == 1) return {(p - track[0]).magnitude(), track[0]};
  for (size_t i = 0; i + 1 < track.size(); ++i) {
    const th::Vector2 a = track[i], ab = track[i + 1] - a;
    const float len2 = ab.sqrMagnitude();
    const float t = len2 > 0 ? th::mathf::clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2) : 0;
    const th::Vector2 q{a.x + ab.x * t, a.y + ab.y * t};
    const float d = (p - q).magnitude();
    if (d < best.distance) best = {d, q};
  }
  return best;
}

float dirtWeight(const TerrainDef& t, th::Vector2 p) {
  if (t.track.empty()) return 0;
  return 1 - edge(t.trackWidth / 2 - 1, t.trackWidth / 2 + 1, nearestOnTrack(t.track, p).distance);
}

bool insideWater(const LevelDef& level, th::Vector2 p, float margin) {
  for (const StageDef& stage : level.stages)
    for (const WaterDef& w : stage.water)
      if (rectDistance(w.center, w.size, p) <= margin) return true;
  return false;
}

bool insideMud(const LevelDef& level, th::Vector2 p, float margin) {
  for (const StageDef& stage : level.stages)
    for (const MudDef& m : stage.mud)
      if (rectDistance(m.center, m.size, p) <= margin) return true;
  return false;
}

float waterLevel(const LevelDef& level, const WaterDef& water) {
  return dryHeight(level.terrain, water.center) - kWaterSink;
}

namespace {

bool stopsTheTruck(const SceneDef& scene) {
  return scene.kind == "Stage4TruckStop" || scene.kind == "Stage16TruckStop" || scene.kind == "l2s6zilboz";
}

}  // namespace

float groundHeight(const LevelDef& level, th::Vector2 at) {
  float h = dryHeight(level.terrain, at);
  // Where a scene stops the truck the ground is level, so the truck without control stays put.
  for (const StageDef& stage : level.stages)
    for (const SceneDef& scene : stage.scenes) {
      if (!stopsTheTruck(scene)) continue;
      const float pad = 1 - edge(kPadRadius, kPadRadius + kPadRamp, (at - scene.zone.center).magnitude());
      if (pad > 0) h = th::mathf::lerp(h, dryHeight(level.terrain, scene.zone.center), pad);
    }
  for (const StageDef& stage : level.stages)
    for (const ZoneDef& drop : stage.fail) {
      if (drop.depth <= 0) continue;
      // The ravine's walls fall within kDropWall metres outside the zone's box.
      const float a = drop.yaw * th::mathf::Deg2Rad;
      const th::Vector2 d = at - drop.center;
      const th::Vector2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
      const float outside = rectDistance({0, 0}, {drop.size.x, drop.size.z}, local);
      h -= drop.depth * (1 - edge(0, kDropWall, outside));
    }
  for (const StageDef& stage : level.stages)
    for (const WaterDef& w : stage.water) {
      const float bottom = waterLevel(level, w) - w.depth;
      const float shore = std::clamp((w.depth + kWaterSink) * kShoreRun, kShore, kLongestShore);
      const float inside = 1 - edge(0, shore, rectDistance(w.center, w.size, at));
      h = th::mathf::lerp(h, std::min(h, bottom), inside);
    }
  return h;
}

}  // namespace content::levels
