#pragma once
#include "content/levels/Level.h"
#include "game/truck/TruckBuilder.h"

namespace th {
class GameObject;
class World;
}  // namespace th

/// The playable parts every level scene shares: the truck with its look, the camera rig, the
/// sun, and the cab's on-screen controls and dashboard on the scene's "Canvas".
namespace content::levels {

/// Template paths the stage kit registers when the world lacks them.
inline constexpr const char* kTreeMarkerTemplate = "UI/Targetter";
inline constexpr const char* kRigidTreeTemplate = "Trees/RigidTree";
/// Names of the cab's controls under "Canvas" (tests and the autopilot look them up).
inline constexpr const char* kDashboard = "Dashboard";
inline constexpr const char* kWinchPower = "WinchPower";
inline constexpr const char* kGearLever = "GearLever";
inline constexpr const char* kDrivingControls = "DrivingControls";
/// The box on the screen's safe area that holds the cab's controls.
inline constexpr const char* kCabSafeArea = "CabSafeArea";

/// The player's truck standing at the stage's start (on the ground, facing startYaw), dressed in
/// our truck model with the driver and passenger in its cab, with mud sensing on every wheel, the
/// winch anchor tagged "HookPoint" and the camera rig's anchor points.
game::Truck buildPlayerTruck(th::World& world, const LevelDef& level, const StageDef& stage);

/// The sun, the main camera with its chase follower, and "Audier", the impact sound player.
void buildStageDressing(th::World& world);

/// Objects of the cab the stage controller needs to know.
struct Cab {
  th::GameObject* gearStart = nullptr;
  th::GameObject* gearEnd = nullptr;
};

/// Turns `canvas` (the scene's "Canvas") into the screen canvas and adds the cab: gear lever,
/// 2x/4x selector, pedals, steering wheel and buttons, camera and tree-search buttons, the
/// "WinchPower" slider, the dashboard and the dialogue box "InfoText", with the camera rig, the
/// winch and the tree search on the canvas itself.
Cab buildCab(th::World& world, th::GameObject& canvas, const game::Truck& truck);

}  // namespace content::levels
