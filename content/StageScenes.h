#pragma once

namespace th {
class GameObject;
class World;
}  // namespace th

namespace content {

/// Resource path of the level file the level scenes are built from.
inline constexpr const char* kDemoLevel = "levels/demo";

/// A level scene of three stages built from the level file kDemoLevel: the forest, the stages'
/// zones, mud, water and dialogue triggers, the truck tagged "Player" at the stored stage's
/// start, and "Canvas" with the GameEngine and every UI object it names (the buttons bound to its
/// operations), the cab's controls and dashboard, the camera rig, the winch and the tree search.
void buildLevelScene(th::World& world);
/// The autopilot of `--autopilot`: from now on, in every level scene that opens (and the one
/// showing), the truck drives itself along the current stage's route points. Returns true when
/// a level scene is showing and its truck took the wheel.
bool startAutopilot(th::World& world);

/// The gear-lever hint template.
void buildGearHint(th::World& world, th::GameObject& root);

}  // namespace content
