/*
 * Builds the launch and loading screens on one common canvas layout. loaderScreen makes the shared
 * parts and hands back the bar and the safe area; each builder then adds its own title and gives
 * the bar to the component that drives the loading.
 */
#include <string>

#include "content/ui/ShellTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "game/stage/Loading.h"
#include "game/stage/StageTitle.h"

namespace content::ui {

namespace {

// Plain pointers to parts that belong to the canvas; they are used just while the scene is being
// built.
struct LoaderScreen {
  th::Slider* bar;
  th::GameObject* safe;
};

/// The two loaders share one screen: the forest, the logo, a line of text and the bar.
LoaderScreen loaderScreen(th::World& world, th::GameObject& canvas) {
  canvas.addComponent<th::RectBox>();
  canvas.addComponent<th::Canvas>();
  canvas.addComponent<th::CanvasScaler>().expandFrom({kReferenceWidth, kReferenceHeight});
  // The picture stretches over the canvas itself, so it also fills the margins that the safe area
  // keeps the logo, text and bar out of.
  image(stretch(world, canvas, "Background"), "HomeBackground").raycastTarget = false;
  auto& safe = stretch(world, canvas, "SafeArea");
  safe.addComponent<th::SafeAreaBox>();
  icon(world, safe, "Logo", "Logo", {0, 150}, {170, 170});
  auto& slider = bar(world, safe, "Slider", {0, -220}, {700, 36});
  // The bar shows progress and must not be dragged.
  slider.setInteractable(false);
  label(world, safe, "Caption", "Loading", {0, -170}, {400, 40}, kSmallFont).color = kMuted;
  return {&slider, &safe};
}

}  // namespace

void buildLaunchLoader(th::World& world) {
  th::World::CreationBatch batch(world);
  auto& canvas = world.createObject("Canvas");
  const LoaderScreen screen = loaderScreen(world, canvas);
  icon(world, *screen.safe, "TitlePlate", "Pill", {0, -20}, {640, 96});
  label(world, *screen.safe, "Title", "Timberhaul", {0, -20}, {600, 80}, kTitleFont + 20).color = kTitleColour;
  canvas.addComponent<game::LoadNextLevel>().slider = *screen.bar;
}

void buildLoadingScene(th::World& world) {
  th::World::CreationBatch batch(world);
  auto& canvas = world.createObject("Canvas");
  const LoaderScreen screen = loaderScreen(world, canvas);
  // The stage about to open, so the wait says where it leads.
  icon(world, *screen.safe, "TitlePlate", "Pill", {0, -20}, {760, 96});
  auto& title = label(world, *screen.safe, "StageTitle", "", {0, -20}, {700, 80}, kTitleFont + 8);
  title.color = kTitleColour;
  auto& stageTitle = title.gameObject().addComponent<game::StageTitle>();
  // No stage index is set here, unlike on the menu's stage cards; fromStore is switched on
  // instead.
  stageTitle.label = title;
  stageTitle.fromStore = true;
  // A thin second bar 26 below the slider's centre; their half heights of 18 and 2 leave a gap of
  // 6. Loading receives both.
  auto& fill = image(box(world, *screen.safe, "LoadBar", {0, -246}, {700, 4}), "BarFill", kMuted);
  fill.type = th::Image::Type::Filled;
  fill.fillMethod = th::Image::FillMethod::Horizontal;
  fill.raycastTarget = false;
  auto& loading = canvas.addComponent<game::Loading>();
  loading.slider = *screen.bar;
  loading.LoadBar = fill;
}

}  // namespace content::ui
