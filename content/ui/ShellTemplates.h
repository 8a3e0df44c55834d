#pragma once
#include <functional>
#include <iosfwd>

namespace th {
class GameObject;
class World;
}  // namespace th

namespace content::ui {

/// Registers the shell's templates: "UI/Canvas", "UI/" + each panel class, "UI/Btn/FDBtn".
/// The world needs Templates.
void registerShellTemplates(th::World& world);

/// The menu scene "Menu": the game menu on "Canvas" with the stage select (four pages of 25
/// stage buttons with their locks), the options overlay, the shell's settings panel, and the
/// controller that shows the shell's main panel.
void buildMenuScene(th::World& world);

/// The steering-options overlay "Options" (a game::Options with its three method toggles and a
/// Close button running `close`) spanning `parent`, inactive; the menu and the stages share it.
th::GameObject& buildSteeringOptions(th::World& world, th::GameObject& parent, std::function<void()> close);

/// Where the native ad's card shows: over the menu a card in the middle of the dimmed screen; over
/// a stage a small card at the left, clear of the driving controls, that leaves the stage playable.
enum class NativeAdPlace { OverMenu, OverStage };

/// The native-ad view: a canvas "ADCanvasInfo" of its own over the scene's screens, holding the
/// game::ADCanvasInfo that a host's "callNaviteData" fills and shows (a card with the pictures,
/// title, source, call-to-action and close buttons), hidden until then.
void buildNativeAdView(th::World& world, NativeAdPlace place);

/// The launch loader: the title, the logo and LoadNextLevel's bar.
void buildLaunchLoader(th::World& world);
/// The loading scene: the name of the stage it opens, the bar and its fill image, and Loading.
void buildLoadingScene(th::World& world);

/// The stage-end gate of a level scene: a CallAndShowInterstitial beside the GameEngine on
/// `canvas`, and the buttons "RestartButton", "NextLevel" and "MenuButton" under it bound to its
/// RequestReklam(0 / 1 / 2) in place of their direct calls. A missing button is logged.
void addStageEndGate(th::World& world, th::GameObject& canvas);

/// The shell's headless run against the desktop host (the world's HostBridge must hold a
/// DesktopHost with its clock): start scene, launch loader, menu; signs in; spins the wheel with
/// a video whose countdown runs out; opens stage 1 from the stage select through "Loading";
/// returns to the menu. Prints each step and the host calls to `out`; 0 when every step held.
int runShellDemo(th::World& world, std::ostream& out);

}  // namespace content::ui
