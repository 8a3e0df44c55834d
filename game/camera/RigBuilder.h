#pragma once
#include "engine/math/Vector3.h"

namespace th {
class GameObject;
class World;
}  // namespace th

namespace game {

class Camer;

/// Where a stage's camera rig puts its view anchors on the truck (local positions, metres;
/// local Euler angles, degrees) and how fast the chase follower catches up (per second).
struct CameraRigDef {
  th::Vector3 chaseAnchor{0, 2, -4};
  th::Vector3 searchAnchor{0, 3, 1};
  th::Vector3 searchAngles{20, 0, 0};
  float heightDamping = 2;
  float rotationDamping = 3;
};

/// Builds the rig's scene objects: "CamSolPos", "CamSearchPos", "CamHeadPos" and "CamObj" (with
/// its look rotator and "CamFollower") under the truck, the main camera (tagged "MainCamera") with
/// its chase follower, and `Camer` on the UI root. Call inside the scene's creation batch, after
/// the truck and the driver figure exist.
Camer& buildCameraRig(th::World& world, th::GameObject& truck, th::GameObject& canvas, const CameraRigDef& def = {});

}  // namespace game
