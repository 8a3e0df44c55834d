#pragma once

namespace th {
class World;
}

/// The 3D scenes behind the title and ending screens: our truck, figures and forest, a camera and
/// a sun of their own. The screens' canvases draw over them.
namespace content::scenery {

/// Template path of the crow the menu figure watches; its copies are named "Crow(Clone)".
inline constexpr const char* kCrowTemplate = "Birds/Crow";
/// Object names the screens' tests look up.
inline constexpr const char* kTitleCamera = "Main Camera";
inline constexpr const char* kMenuFigure = "Yaven";
inline constexpr const char* kRainCap = "RainCap";
inline constexpr const char* kRoofLamp = "RoofLamp";
/// Degrees the idle lifts the exhaust's rain cap at most; it falls shut at 0.
inline constexpr float kRainCapOpen = 35;

/// Registers the crow template when the world lacks it. The world needs Templates.
void registerSceneryTemplates(th::World& world);

/// The title backdrop: the truck at rest on a forest track, its exhaust cap trembling on a hinge
/// with the idle, Yaven leaning on the cab and watching a crow circle overhead, a roof lamp that
/// follows the crow, pines and birches all round, a low morning sun and the title camera.
void buildMenuBackdrop(th::World& world);

/// The ending backdrop: the sawmill yard at dusk, the truck parked with the season's last load
/// beside the log piles, the shed, the forest behind and a camera on the scene.
void buildSawmillYard(th::World& world);

}  // namespace content::scenery
