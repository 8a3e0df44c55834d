/*
 * Assembles the menu scene and the ending scene. The menu is left to two shared builders, backdrop
 * first. The ending is put together here: a yard, a scaled canvas, the text server, then a title
 * band, the credits and the menu button inside a safe area. Its texts go through translated(),
 * while the button's click goes through a checked th::Ref to the EndingScene controller.
 */
#include "content/TitleScenes.h"

#include <string>

#include "content/scenery/Scenery.h"
#include "content/ui/ShellTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/shell/ClickSound.h"
#include "game/stage/EndingScene.h"
#include "game/story/GetLang.h"
#include "game/story/TranslateME.h"
#include "game/story/fontShow.h"

namespace content {

namespace {

constexpr const char* kLibraries = "Bullet Physics, SDL2, OpenGL, OpenAL Soft, FreeType, pugixml, nlohmann-json, libcurl";
constexpr int kHeadlineFont = 48;
const th::Color kBand{0, 0, 0, 0.45f};
constexpr th::Vector2 kTopBandAt{0, 262}, kTopBandSize{1280, 150};
constexpr th::Vector2 kCreditsAt{-90, -250}, kCreditsSize{900, 170};
constexpr th::Vector2 kLineSize{1200, 44};
constexpr th::Vector2 kMenuButtonAt{500, -300}, kMenuButtonSize{220, 64};

/// A label that shows the game text `id` in the player's language (English until it arrives).
void translated(th::World& world, th::GameObject& parent, const char* id, const std::string& english, th::Vector2 at,
                int fontSize) {
  // The id is passed as the object's name, and TranslateME is added without arguments, so the name
  // is the only place the id is kept. Renaming such a label would lose its text.
  th::Text& text = ui::label(world, parent, id, english, at, kLineSize, fontSize);
  text.raycastTarget = false;
  text.gameObject().addComponent<game::TranslateME>();
}

/// The game text server the labels ask; hidden, it has no dialogue to show here.
void addTextServer(th::World& world, th::GameObject& canvas) {
  // Hangs on the canvas with zero size and without a text component, so it takes no room in the
  // layout.
  th::GameObject& info = ui::box(world, canvas, "InfoText", {0, 0}, {0, 0});
  info.addComponent<game::fontShow>();
  info.addComponent<game::GetLang>();
}

void buildCredits(th::World& world, th::GameObject& safe) {
  th::GameObject& credits = ui::box(world, safe, "Credits", kCreditsAt, kCreditsSize);
  ui::image(credits, "", kBand).raycastTarget = false;
  translated(world, credits, ending::kMadeBy, "Made by the Timberhaul team", {0, 55}, ui::kBodyFont);
  translated(world, credits, ending::kBuiltWith, "Built with free software:", {0, 17}, ui::kSmallFont);
  // A plain label rather than translated(): library names have no text id and read the same in
  // each language.
  ui::label(world, credits, "Libraries", kLibraries, {0, -12}, kLineSize, ui::kSmallFont).raycastTarget = false;
  translated(world, credits, ending::kThanks, "Thank you for playing!", {0, -55}, ui::kTitleFont);
}

}  // namespace

void buildMenuScene(th::World& world) {
  scenery::buildMenuBackdrop(world);
  ui::buildMenuScene(world);
}

void buildEndingScene(th::World& world) {
  th::World::CreationBatch batch(world);
  scenery::buildSawmillYard(world);
  auto& canvas = world.createObject("Canvas");
  canvas.addComponent<th::RectBox>();
  canvas.addComponent<th::Canvas>();
  canvas.addComponent<th::CanvasScaler>().scaleWithScreenSize({ui::kReferenceWidth, ui::kReferenceHeight}, 1.0f);
  addTextServer(world, canvas);
  auto& safe = ui::stretch(world, canvas, "SafeArea");
  safe.addComponent<th::SafeAreaBox>();

  th::GameObject& band = ui::box(world, safe, "TopBand", kTopBandAt, kTopBandSize);
  ui::image(band, "", kBand).raycastTarget = false;
  // The title sits at 28 and the closing line at -32 within the band. That is 60 apart for boxes
  // 44 high, so 16 units stay free between them.
  translated(world, band, ending::kTitle, "The last load is in", {0, 28}, kHeadlineFont);
  translated(world, band, ending::kClosingLine,
             "The sawmill is full and the pass is closed. The truck rests until spring.", {0, -32}, ui::kBodyFont);
  buildCredits(world, safe);

  auto& controller = world.createObject(game::EndingScene::kObjectName).addComponent<game::EndingScene>();
  // The caption is left empty because the translated child added next supplies it. That child
  // takes no raycasts, so presses still reach the button.
  th::Button& menu = ui::button(world, safe, ending::kMenuButton, "", kMenuButtonAt, kMenuButtonSize, "ButtonGreen");
  translated(world, menu.gameObject(), "ui_main_menu", "Main menu", {0, 0}, ui::kBodyFont);
  const th::Ref<game::EndingScene> handle(controller);
  game::onClick(th::Ref<th::Button>(menu), world, [handle] {
    if (handle) handle->ReturnToMenu();
  });
}

}  // namespace content
