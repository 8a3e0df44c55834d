#pragma once
// Pieces the two backdrops share; not for use outside content/scenery.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace th {
class GameObject;
class Transform;
class World;
}  // namespace th

namespace content::scenery {

/// An object drawing `mesh` with the vertex-coloured lit material of our models.
th::GameObject& meshObject(th::World& world, const std::string& name, th::MeshPtr mesh, th::Vector3 position,
                           th::Transform* parent = nullptr);

/// Flat ground `size` metres square with its top at height 0, and a dirt track `trackWidth`
/// metres wide running along Z through the origin.
void buildGround(th::World& world, float size, float trackWidth, th::Color grass);

/// Where the forest may stand: a ring round `centre`, leaving the wedge the camera looks through
/// (`openBearing` degrees about Y, open `openHalfAngle` degrees to each side) clear.
struct ForestRing {
  th::Vector2 centre;
  float innerRadius = 18, outerRadius = 70;
  float openBearing = 0, openHalfAngle = 60;
  int trees = 120;
  int rocks = 14;
  unsigned seed = 1;
};
/// Pines, birches and rocks over the ring, repeatable by its seed.
void plantForest(th::World& world, const ForestRing& ring);

/// The title camera at `position`, kept turned towards `target` by a lookat, and the sun.
void buildCameraAndSun(th::World& world, th::Vector3 position, th::Vector3 target, float fieldOfView,
                       th::Vector3 sunAngles, th::Color sunColour);

/// A pile of `layers` rows of felled logs lying along X, centred at `position` on the ground.
void buildLogPile(th::World& world, th::Vector3 position, int layers, int perLayer, float length);

}  // namespace content::scenery
