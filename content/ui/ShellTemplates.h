#pragma once

namespace th {
class World;
}

namespace content::ui {

/// Registers the shell's templates: "UI/Canvas", "UI/" + each panel class, "UI/Btn/FDBtn".
/// The world needs Templates.
void registerShellTemplates(th::World& world);

/// The menu scene "Menu": the game menu on "Canvas" with the stage select (four pages of 25
/// stage buttons with their locks), the options overlay, the shell's settings panel, and the
/// controller that shows the shell's main panel.
void buildMenuScene(th::World& world);

}  // namespace content::ui
