#pragma once

namespace th {
class World;
}

namespace content {

/// The menu scene "Menu": the title backdrop in 3D under the game menu and the shell.
void buildMenuScene(th::World& world);

/// Texts and objects of the ending scene (build position 4).
namespace ending {
/// Label ids of the game text table; each label is named after its id.
inline constexpr const char* kTitle = "ending_title";
inline constexpr const char* kClosingLine = "ending_line";
inline constexpr const char* kMadeBy = "ending_made_by";
inline constexpr const char* kBuiltWith = "ending_built_with";
inline constexpr const char* kThanks = "ending_thanks";
/// The button back to the menu.
inline constexpr const char* kMenuButton = "MenuButton";
}  // namespace ending

/// The ending: the sawmill yard at dusk with the last load delivered, a closing line, the
/// credits and a button back to the menu; its labels speak the player's language.
void buildEndingScene(th::World& world);

}  // namespace content
