#pragma once
#include <string>
#include <vector>

#include "content/levels/Level.h"

// Internals of the level builder: ground queries the builder and the cab layout share.
namespace content::levels {

struct TrackHit {
  /// Metres from the track's centre line.
  float distance;
  th::Vector2 nearest;
};

/// The closest point of the centre line to `p`.
TrackHit nearestOnTrack(const std::vector<th::Vector2>& track, th::Vector2 p);
/// 1 on the track, 0 off it, blended across its edge.
float dirtWeight(const TerrainDef& terrain, th::Vector2 p);
/// True within `margin` metres of any stage's water or mud patch.
bool insideWater(const LevelDef& level, th::Vector2 p, float margin);
bool insideMud(const LevelDef& level, th::Vector2 p, float margin);

/// The world point on the level's ground at (x, z), `lift` metres above it.
th::Vector3 onGround(const LevelDef& level, th::Vector2 p, float lift = 0);
/// A trigger box named `name` under `parent`, standing on the ground as `zone` says.
th::GameObject& triggerVolume(th::World& world, const LevelDef& level, th::Transform& parent, const std::string& name,
                              const ZoneDef& zone);

}  // namespace content::levels
