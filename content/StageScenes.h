#pragma once

namespace th {
class GameObject;
class World;
}  // namespace th

namespace content {

/// Resource path of the small demo level the level format's tests read.
inline constexpr const char* kDemoLevel = "levels/demo";
/// Resource path of level 2, the 25 stages the level scene is built from.
inline constexpr const char* kLevelFile = "levels/level2";

/// The launch loader: a bar and LoadNextLevel.
void buildLaunchLoader(th::World& world);
/// The loading scene: a bar, its fill image and Loading.
void buildLoadingScene(th::World& world);
/// The level scene of kLevelFile's 25 stages: the stored stage's map (terrain, forest, sky) with
/// that stage's zones, mud, water, dialogue triggers, scripted scenes, winch trees and weather,
/// an empty root for every other stage, the truck tagged "Player" at the stage's start, and
/// "Canvas" with the GameEngine and every UI object it names (the buttons bound to its
/// operations), the cab's controls and dashboard, the camera rig, the winch and the tree search.
void buildLevelScene(th::World& world);
/// The autopilot of `--autopilot`: from now on, in every level scene that opens (and the one
/// showing), the truck drives itself along the current stage's route points. Returns true when
/// a level scene is showing and its truck took the wheel.
bool startAutopilot(th::World& world);

/// The gear-lever hint template.
void buildGearHint(th::World& world, th::GameObject& root);

}  // namespace content
