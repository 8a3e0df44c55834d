#pragma once

namespace th {
class GameObject;
class World;
}  // namespace th

namespace content {

/// The launch loader: a bar and LoadNextLevel.
void buildLaunchLoader(th::World& world);
/// The loading scene: a bar, its fill image and Loading.
void buildLoadingScene(th::World& world);
/// The menu scene's placeholder root (the menu comes with the stage select).
void buildMenuScene(th::World& world);
/// A level scene of three stages: the truck tagged "Player", the lever, and "Canvas" with the
/// GameEngine and every UI object it names, the buttons bound to its operations.
void buildLevelScene(th::World& world);
/// The gear-lever hint template.
void buildGearHint(th::World& world, th::GameObject& root);

}  // namespace content
