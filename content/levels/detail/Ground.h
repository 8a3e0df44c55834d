#pragma once
#include <string>
#include <vector>

#include "content/levels/Level.h"
#include "engine/render/Material.h"

namespace th {
class Transform;
}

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

/// The point of the ground at (x, z), `lift` metres up.
th::Vector3 onGround(const LevelDef& level, th::Vector2 p, float lift = 0);
/// A material of `shader` tinted `color`, its texture repeating every `tile` metres.
th::MaterialPtr material(std::string shader, std::string name, th::Color color, th::TexturePtr texture = nullptr,
                         float tile = 1);

/// The track's look, derived from its centre line: ruts, darker verges, edge posts on both sides
/// and a chevron sign on the outside of every bend. Built under `parent`.
void dressTrack(th::World& world, const LevelDef& level, th::Transform& parent);
/// Gives a tree model built by content/models ("Pine" or "Birch") the crown the camera keeps out of.
void addFoliage(th::GameObject& model, std::string_view tree);
/// The finish beacon: a tall banded pole in the middle of a finish zone, seen over the trees.
void finishBeacon(th::World& world, th::GameObject& zoneObject, th::Vector3 size);
/// A trigger box named `name` under `parent`, standing on the ground as `zone` says.
th::GameObject& triggerVolume(th::World& world, const LevelDef& level, th::Transform& parent, const std::string& name,
                              const ZoneDef& zone);

}  // namespace content::levels
