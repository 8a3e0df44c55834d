#include "content/StageScenes.h"

#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/levels/Level.h"
#include "content/levels/StageKit.h"
#include "content/ui/CentredRow.h"
#include "content/ui/ShellTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/common/PrefKeys.h"
#include "game/shell/SceneControllers.h"
#include "game/stage/Autopilot.h"
#include "game/stage/GameEngine.h"
#include "game/stage/ImlecKaydirici.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/TRK_WheelCollider.h"
#include "game/truck/WheelSelector.h"
#include "content/levels/PilotHands.h"
#include "content/levels/StageEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Templates.h"
#include "game/logging/Hooker.h"
#include "game/logging/TreeHookFinder.h"
#include "game/stage/GameSaver.h"
#include "game/story/TranslateME.h"
#include "game/story/events/tutorial_2.h"
#include "game/story/events/tutroail_1.h"
#include "game/terrain/DropScript.h"
#include "game/terrain/WaterEffectEngine.h"

namespace content {

namespace {

constexpr int kStages = 25;
// Base reward per stage index, rising by 50 a stage, with one entry beyond the last for the
// advanced index the reward is paid at.
std::vector<int> stagePrices() {
  std::vector<int> prices;
  for (int i = 0; i <= kStages; ++i) prices.push_back(500 + 50 * i);
  return prices;
}
constexpr int kDamagePenalty = 50;
constexpr int kTimePenalty = 20;
constexpr float kHintSpeed = 2.0f;
constexpr const char* kRainDropTemplate = "UI/RainDrop";
constexpr th::Vector2 kDropSize{34, 44};
const th::Color kDropColour{0.75f, 0.85f, 1.0f, 0.45f};
constexpr float kDropDensity = 6;
// The splash picture carries its own colours; the effect only raises its opacity.
const th::Color kSplashColour{1, 1, 1, 0};
// Under the corner buttons and the way-finder, clear of the winch slider and the lever on the right.
constexpr th::Vector2 kTutorialPanelAt{0, -215}, kTutorialPanelSize{900, 80};
constexpr int kTutorialFont = 20;
const th::Color kTutorialColour{0.05f, 0.2f, 0.1f, 0.85f};
/// Canvas units from a control's centre where its sliding hint starts and ends.
constexpr float kHintInset = 45;
constexpr const char* kDriveTutorialLine = "ui_tut_drive";
/// The tutorials' sliding pointer: a glowing knob that slides along the control to drag.
constexpr const char* kTutorialHintTemplate = "UI/TutorialHint";
constexpr th::Vector2 kTutorialHintSize{56, 56};
const th::Color kTutorialHintColour{1, 0.85f, 0.2f, 0.8f};
constexpr const char* kWinchTutorialLine = "ui_tut_winch";

th::GameObject& uiObject(th::World& world, th::GameObject& parent, const char* name, bool active) {
  auto& object = world.createObject(name, &parent.transform());
  object.addComponent<th::RectBox>();
  object.setActive(active);
  return object;
}

// The stage's screens, in canvas units of the reference, from the centre of the safe area.
constexpr th::Vector2 kButtonSize{190, 64};
constexpr float kButtonStep = 210;
constexpr th::Vector2 kResultAt{0, 60}, kResultSize{640, 370};
constexpr float kResultButtonsY = -135;
constexpr float kRowTop = 80, kRowStep = 46, kRowHeight = 40;
constexpr float kRowWidth = 520;
constexpr th::Vector2 kFailedAt{0, 100}, kFailedSize{640, 240};
constexpr th::Vector2 kMessageAt{0, -20}, kMessageSize{560, 80};
constexpr th::Vector2 kMenuBarAt{0, -235}, kMenuBarSize{1110, 150};
// The bar spans the safe area but for this margin, so the steering arrows do not peep out beside it.
constexpr float kMenuBarMargin = 20;
constexpr float kMenuTitleY = 45, kMenuButtonsY = -22;
constexpr th::Vector2 kMenuTitleSize{400, 40};
constexpr th::Vector2 kPauseSize{440, 240};
constexpr float kPauseButtonY = -40;
constexpr th::Vector2 kCornerButtonSize{130, 56};
constexpr th::Vector2 kMenuIconAt{85, -48}, kPauseAt{225, -48};
// The plain button sprite is white: tinted, its white caption reads.
const th::Color kPlainButtonTint{0.22f, 0.32f, 0.42f, 1};
constexpr const char* kPlainButton = "Button";

/// A captioned button centred at `at` in its parent.
th::Button& stageButton(th::World& world, th::GameObject& parent, const char* name, const char* caption,
                        th::Vector2 at, th::Vector2 size, const char* sprite = kPlainButton) {
  th::Button& button = ui::button(world, parent, name, caption, at, size, sprite);
  if (std::string_view(sprite) == kPlainButton) button.gameObject().getComponent<th::Image>()->color = kPlainButtonTint;
  return button;
}

/// A screen root spanning the canvas, shown or hidden as a whole.
th::GameObject& screenRoot(th::World& world, th::GameObject& canvas, const char* name, bool active) {
  auto& object = world.createObject(name, &canvas.transform());
  object.setActive(active);
  return object;
}

/// A dialog panel inside the safe area of `root`, which spans the canvas, without dimming the
/// screen: it shows over the stage menu, whose buttons must stay reachable.
th::GameObject& overlayDialog(th::World& world, th::GameObject& root, th::Vector2 at, th::Vector2 size,
                              const std::string& title) {
  auto& rect = root.addComponent<th::RectBox>();
  rect.setAnchors({0, 0}, {1, 1});
  rect.setSizeDelta({0, 0});
  auto& form = ui::stretch(world, root, "Form");
  form.addComponent<th::SafeAreaBox>();
  auto& dialog = ui::box(world, form, "Dialog", at, size);
  ui::image(dialog, "", ui::kDialog);
  constexpr float kTitleMargin = 45, kTitleHeight = 60;
  ui::label(world, dialog, "Title", title, {0, size.y / 2 - kTitleMargin}, {size.x, kTitleHeight}, ui::kTitleFont);
  return dialog;
}

/// The x of button `index` of `count` in a centred row.
float rowX(int index, int count) {
  return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * kButtonStep;
}

/// A captioned button under `parent` that runs `operation` on the stage controller.
th::Button& addButton(th::World& world, th::GameObject& parent, const char* name, const char* caption,
                      th::Vector2 at, th::Ref<game::GameEngine> engine, void (game::GameEngine::*operation)(),
                      const char* sprite = kPlainButton) {
  auto& button = stageButton(world, parent, name, caption, at, kButtonSize, sprite);
  button.onClick.addListener([engine, operation] {
    if (engine) (engine.get()->*operation)();
  });
  return button;
}

/// Label row `index` of a column of result lines, one under another.
th::Ref<th::Text> addRow(th::World& world, th::GameObject& parent, const char* name, const char* text, int index) {
  th::Text& row = ui::label(world, parent, name, text, {0, kRowTop - kRowStep * static_cast<float>(index)},
                            {kRowWidth, kRowHeight});
  return th::Ref<th::Text>(row);
}

/// A captioned button in the top-left corner of the safe area.
th::Button& cornerButton(th::World& world, th::GameObject& hud, const char* name, const char* caption, th::Vector2 at) {
  th::Button& button = stageButton(world, hud, name, caption, {}, kCornerButtonSize);
  auto* rect = button.gameObject().getComponent<th::RectBox>();
  rect->setAnchors({0, 1}, {0, 1});
  rect->setAnchoredPosition(at);
  return button;
}

/// The stage menu: a bar of buttons under the dimmed stage, shown alone or under the result screens.
void buildStageMenu(th::World& world, th::GameObject& canvas, game::GameEngine& engine) {
  const th::Ref<game::GameEngine> handle(engine);
  auto& menu = screenRoot(world, canvas, "Menu", false);
  engine.Menu = menu;
  const ui::PanelLayout layout = ui::panelLayout(world, menu, kMenuBarSize, "");
  th::GameObject& bar = *layout.dialog;
  auto spanAcross = [](th::RectBox& rect, float grow) {
    rect.setAnchors({0, 0.5f}, {1, 0.5f});
    rect.setSizeDelta({grow - 2 * kMenuBarMargin, kMenuBarSize.y + grow});
    rect.setAnchoredPosition(kMenuBarAt);
  };
  spanAcross(*bar.getComponent<th::RectBox>(), 0);
  // The bar's wooden frame moves and widens with it.
  if (th::Transform* edge = layout.form->transform().find("DialogEdge")) {
    const float frame = edge->gameObject().getComponent<th::RectBox>()->sizeDelta().y - kMenuBarSize.y;
    spanAcross(*edge->gameObject().getComponent<th::RectBox>(), frame);
  }
  ui::label(world, bar, "Title", "Stage menu", {0, kMenuTitleY}, kMenuTitleSize);
  // The stage controller hides Resume on the result screens and Checkpoint without a saved
  // checkpoint: the row centres whichever buttons are shown.
  th::GameObject& row = ui::box(world, bar, "Buttons", {0, kMenuButtonsY}, {kMenuBarSize.x, kButtonSize.y});
  row.addComponent<ui::CentredRow>().step = kButtonStep;
  th::Button& resume = stageButton(world, row, "ResumeLevel", "Resume", {}, kButtonSize, "ButtonGreen");
  resume.onClick.addListener([handle] {
    if (handle) handle->back();
  });
  engine.ResumeLevel = th::Ref<th::GameObject>(resume.gameObject());
  addButton(world, row, "OptionsButton", "Steering", {}, handle, &game::GameEngine::OptionsOpen);
  addButton(world, row, "RestartButton", "Restart", {}, handle, &game::GameEngine::Restart);
  addButton(world, row, "MenuButton", "Main menu", {}, handle, &game::GameEngine::ReturnToMenu, "ButtonRed");
  th::Button& reload = stageButton(world, row, "reloadObj", "Checkpoint", {}, kButtonSize);
  reload.onClick.addListener([handle] {
    if (handle) handle->ReloadCheckpoint();
  });
  engine.reloadObj = th::Ref<th::GameObject>(reload.gameObject());
}

/// The passed screen: the reward lines one under another and the Collect, Double and Next buttons.
void buildPassedScreen(th::World& world, th::GameObject& canvas, game::GameEngine& engine) {
  const th::Ref<game::GameEngine> handle(engine);
  auto& passed = screenRoot(world, canvas, "PassedObj", false);
  engine.PassedObj = passed;
  th::GameObject& dialog = overlayDialog(world, passed, kResultAt, kResultSize, "Stage complete");
  engine.finTexts = ui::stretch(world, dialog, "finTexts");
  engine.pricet = addRow(world, *engine.finTexts, "pricet", "Stage reward", 0);
  engine.dmgt = addRow(world, *engine.finTexts, "dmgt", "Damage", 1);
  engine.timet = addRow(world, *engine.finTexts, "timet", "Time", 2);
  engine.totalt = addRow(world, *engine.finTexts, "totalt", "Total", 3);
  constexpr int kResultButtons = 3;
  th::Button& collect = stageButton(world, dialog, "CollectButton", "Collect",
                                   {rowX(0, kResultButtons), kResultButtonsY}, kButtonSize, "ButtonGreen");
  collect.onClick.addListener([handle] {
    if (handle) handle->startSequence(handle->finwaiter());
  });
  addButton(world, dialog, "DoubleButton", "Double", {rowX(1, kResultButtons), kResultButtonsY}, handle,
            &game::GameEngine::MakeItDouble);
  th::Button& next = stageButton(world, dialog, "NextLevel", "Next", {rowX(2, kResultButtons), kResultButtonsY},
                                kButtonSize, "ButtonGreen");
  next.onClick.addListener([handle] {
    if (handle) handle->LoadNextLevel();
  });
  next.gameObject().setActive(false);
  engine.NextLevel = th::Ref<th::GameObject>(next.gameObject());
}

/// The rain drops and the mud splash over the stage, under the cab's controls.
void buildScreenEffect(th::World& world, th::GameObject& canvas) {
  auto* templates = world.findSystem<th::Templates>();
  if (templates && !templates->has(kRainDropTemplate))
    templates->add(kRainDropTemplate, [](th::World&, th::GameObject& root) {
      root.addComponent<th::RectBox>().setSizeDelta(kDropSize);
      auto& drop = root.addComponent<th::Image>();
      drop.sprite = "SliderKnob";
      drop.color = kDropColour;
      drop.raycastTarget = false;
      root.addComponent<game::DropScript>();
    });
  th::GameObject& layer = ui::stretch(world, canvas, "ScreenEffect");
  layer.transform().setSiblingIndex(0);
  th::GameObject& drops = ui::stretch(world, layer, "RainCanvas");
  th::GameObject& splash = ui::stretch(world, layer, "MudSplash");
  th::Image& splashImage = ui::image(splash, "MudSplash", kSplashColour);
  splashImage.type = th::Image::Type::Filled;
  splashImage.raycastTarget = false;
  auto& effect = canvas.addComponent<game::WaterEffectEngine>();
  effect.RainCanvas = th::Ref<th::GameObject>(drops);
  effect.RainObj = th::Template(kRainDropTemplate);
  effect.Density = kDropDensity;
  effect.MudSplash = th::Ref<th::Image>(splashImage);
}

/// A panel at the top of the screen explaining a control, its text the game line `line`.
th::GameObject& tutorialPanel(th::World& world, th::GameObject& canvas, const char* name, const char* line) {
  th::GameObject& panel = ui::box(world, canvas, name, kTutorialPanelAt, kTutorialPanelSize);
  auto* rect = panel.getComponent<th::RectBox>();
  rect->setAnchors({0.5f, 1}, {0.5f, 1});
  rect->setAnchoredPosition(kTutorialPanelAt);
  ui::image(panel, "Button", kTutorialColour).raycastTarget = false;
  th::Text& text = ui::label(world, panel, line, "", {}, kTutorialPanelSize - th::Vector2{30, 10}, kTutorialFont);
  text.raycastTarget = false;
  text.gameObject().addComponent<game::TranslateME>();
  // A lesson belongs to the drive: the stage menu and the result screens cover it.
  if (th::Transform* menu = canvas.transform().find("Menu")) panel.transform().setSiblingIndex(menu->siblingIndex());
  panel.setActive(false);
  return panel;
}

/// The first object named `name` anywhere under `root` (the cab's controls sit in its safe area).
th::Transform* findBelow(th::Transform& root, std::string_view name) {
  for (th::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (th::Transform* deeper = findBelow(*child, name)) return deeper;
  }
  return nullptr;
}

/// Hands the stage's tutorials the cab's controls they unlock, hint and explain.
void wireTutorials(th::World& world, th::GameObject& canvas, const levels::Cab& cab) {
  auto* templates = world.findSystem<th::Templates>();
  if (templates && !templates->has(kTutorialHintTemplate))
    templates->add(kTutorialHintTemplate, [](th::World&, th::GameObject& root) {
      root.addComponent<th::RectBox>().setSizeDelta(kTutorialHintSize);
      auto& pointer = root.addComponent<th::Image>();
      pointer.sprite = "SliderKnob";
      pointer.color = kTutorialHintColour;
      pointer.raycastTarget = false;
      root.addComponent<game::ImlecKaydirici>().speed = kHintSpeed;
    });
  auto slider = [&](std::string_view name) {
    th::Transform* t = findBelow(canvas.transform(), name);
    auto* s = t ? t->gameObject().getComponent<th::Slider>() : nullptr;
    return s ? th::Ref<th::Slider>(*s) : th::Ref<th::Slider>();
  };
  th::Transform* search = findBelow(canvas.transform(), "TreeSearchButton");
  auto* searchButton = search ? search->gameObject().getComponent<th::Button>() : nullptr;
  th::Transform* selector = findBelow(canvas.transform(), game::WheelSelector::kObjectName);
  th::Transform* power = findBelow(canvas.transform(), levels::kWinchPower);
  for (game::tutroail_1* tutorial : world.findObjectsOfType<game::tutroail_1>(true)) {
    tutorial->Gear = slider(levels::kGearLever);
    tutorial->ceker = slider(game::WheelSelector::kObjectName);
    tutorial->wrench = slider(levels::kWinchPower);
    if (searchButton) tutorial->wrenchb = th::Ref<th::Button>(*searchButton);
    tutorial->Handlegear = th::Template(kTutorialHintTemplate);
    tutorial->HandleTorq = th::Template(kTutorialHintTemplate);
    tutorial->GearStartPos = th::Ref<th::GameObject>(*cab.gearStart);
    tutorial->GearEndPos = th::Ref<th::GameObject>(*cab.gearEnd);
    if (selector) {
      th::GameObject& s = selector->gameObject();
      tutorial->torqtutostart = th::Ref<th::GameObject>(ui::box(world, s, "TorqHintStart", {-kHintInset, 0}, {}));
      tutorial->torqtutotarget = th::Ref<th::GameObject>(ui::box(world, s, "TorqHintTarget", {kHintInset, 0}, {}));
    }
    tutorial->torqanlat = th::Ref<th::GameObject>(
        tutorialPanel(world, canvas, game::WheelSelector::kTutorialHint.data(), kDriveTutorialLine));
  }
  for (game::tutorial_2* tutorial : world.findObjectsOfType<game::tutorial_2>(true)) {
    if (searchButton) tutorial->wrenchb = th::Ref<th::Button>(*searchButton);
    tutorial->wrenchs = slider(levels::kWinchPower);
    if (auto* hooker = canvas.getComponent<game::Hooker>()) tutorial->hook = th::Ref<game::Hooker>(*hooker);
    if (auto* finder = canvas.getComponent<game::TreeHookFinder>()) tutorial->searcher = th::Ref<game::TreeHookFinder>(*finder);
    tutorial->HookObj = th::Template(kTutorialHintTemplate);
    if (power) {
      th::GameObject& p = power->gameObject();
      tutorial->objStart = th::Ref<th::GameObject>(ui::box(world, p, "WinchHintStart", {-kHintInset, 0}, {}));
      tutorial->objTarget = th::Ref<th::GameObject>(ui::box(world, p, "WinchHintTarget", {kHintInset, 0}, {}));
    }
    tutorial->hookShow = th::Ref<th::GameObject>(tutorialPanel(world, canvas, "hookShow", kWinchTutorialLine));
  }
}

/// The stage the scene opens with: the stored "Stage" when the level has it, else the first.
size_t startingStage(th::World& world, const levels::LevelDef& level) {
  auto* prefs = world.findSystem<th::Prefs>();
  const int stored = prefs ? prefs->getInt(game::keys::kStage) : 0;
  return stored >= 0 && static_cast<size_t>(stored) < level.stages.size() ? static_cast<size_t>(stored) : 0;
}

/// Puts the autopilot on the truck of the level scene showing, on its stage's route.
bool driveCurrentStage(th::World& world) {
  th::GameObject* canvas = world.find(game::GameEngine::kObjectName);
  auto* engine = canvas ? canvas->getComponent<game::GameEngine>() : nullptr;
  th::GameObject* truck = world.findWithTag(game::GameEngine::kPlayerTag);
  if (!engine || !truck || engine->Stages.empty()) return false;
  auto* prefs = world.findSystem<th::Prefs>();
  const int stored = prefs ? prefs->getInt(game::keys::kStage) : 0;
  const size_t stage = stored >= 0 && static_cast<size_t>(stored) < engine->Stages.size() ? static_cast<size_t>(stored) : 0;
  th::GameObject* root = engine->Stages[stage].get();
  th::Transform* route = root ? root->transform().find(levels::kRouteObject) : nullptr;
  if (!route) {
    world.log().error("Autopilot: stage " + std::to_string(stage) + " has no route points");
    return false;
  }
  auto* pilot = truck->getComponent<game::Autopilot>();
  if (!pilot) pilot = &truck->addComponent<game::Autopilot>();
  if (!truck->getComponent<levels::PilotHands>()) truck->addComponent<levels::PilotHands>();
  pilot->follow(route->gameObject());
  world.log().info("Autopilot: driving stage " + std::to_string(stage) + " through " +
                   std::to_string(pilot->points.size()) + " route points");
  return true;
}

}  // namespace

bool startAutopilot(th::World& world) {
  th::GameObject& keeper = world.createObject("AutopilotKeeper");
  world.dontDestroyOnLoad(keeper);
  th::World* w = &world;
  world.system<th::SceneManager>().subscribeSceneLoaded(keeper, [w](const th::SceneInfo&) { driveCurrentStage(*w); });
  return driveCurrentStage(world);
}

void buildGearHint(th::World&, th::GameObject& root) {
  root.addComponent<th::RectBox>();
  root.addComponent<th::Image>().sprite = "UI/hand";
  root.addComponent<game::ImlecKaydirici>().speed = kHintSpeed;
}

void buildLevelScene(th::World& world) {
  th::World::CreationBatch batch(world);
  const levels::LevelDef file = levels::loadLevel(world, kLevelFile, kStages);
  const size_t current = startingStage(world, file);
  // Only the stage being played is built, on its own map; the others keep an empty root.
  const levels::LevelDef level = levels::stageLevel(world, file, current);
  const levels::BuiltLevel built = levels::buildLevel(world, level);
  const levels::StageDef& stage = level.stages[current];
  const game::Truck truck = levels::buildPlayerTruck(world, level, stage);
  std::vector<th::GameObject*> wheels;
  for (game::TRK_WheelCollider* wheel : truck.wheels) wheels.push_back(&wheel->gameObject());
  levels::addWheelWeather(world, stage, wheels);
  levels::buildStageDressing(world);
  if (auto* render = world.findSystem<th::RenderSystem>())
    render->settings().fogColor = {level.sky.x, level.sky.y, level.sky.z, 1};

  std::vector<th::Ref<th::GameObject>> stages;
  for (th::GameObject* root : built.stageRoots) stages.emplace_back(*root);

  auto& canvas = world.createObject(std::string(game::GameEngine::kObjectName));
  canvas.addComponent<th::RectBox>();
  auto& engine = canvas.addComponent<game::GameEngine>();
  const th::Ref<game::GameEngine> handle(engine);
  const levels::Cab cab = levels::buildCab(world, canvas, truck);
  engine.Handlegear = th::Template(kGearHintTemplate);
  engine.GearStartPos = th::Ref<th::GameObject>(*cab.gearStart);
  engine.GearEndPos = th::Ref<th::GameObject>(*cab.gearEnd);
  engine.Trucks = {th::Ref<th::GameObject>(*truck.root)};
  engine.Stages = stages;
  engine.MaxStage = kStages;
  engine.prices = stagePrices();
  engine.dmgpen = kDamagePenalty;
  engine.timepen = kTimePenalty;

  auto& hud = ui::stretch(world, canvas, "HudSafeArea");
  hud.addComponent<th::SafeAreaBox>();
  th::Button& menuIcon = cornerButton(world, hud, "Menuicon", "Menu", kMenuIconAt);
  menuIcon.onClick.addListener([handle] {
    if (handle) handle->MenuToggle();
  });
  engine.Menuicon = th::Ref<th::GameObject>(menuIcon.gameObject());
  th::Button& pauseButton = cornerButton(world, hud, "PauseButton", "Pause", kPauseAt);
  pauseButton.onClick.addListener([handle] {
    if (handle) handle->PausedPanel();
  });
  engine.Jixuyouxi = uiObject(world, canvas, "Jixuyouxi", true);

  buildStageMenu(world, canvas, engine);
  th::GameObject& optionsArea = ui::stretch(world, canvas, "OptionsSafeArea");
  optionsArea.addComponent<th::SafeAreaBox>();
  engine.Options = ui::buildSteeringOptions(world, optionsArea, [handle] {
    if (handle) handle->OptionsClose();
  });

  auto& pause = screenRoot(world, canvas, "PauseObj", false);
  engine.PauseObj = pause;
  const ui::PanelLayout pauseLayout = ui::panelLayout(world, pause, kPauseSize, "Paused");
  addButton(world, *pauseLayout.dialog, "PauseResume", "Resume", {0, kPauseButtonY}, handle,
            &game::GameEngine::PausedPanelOff, "ButtonGreen");

  auto& failed = screenRoot(world, canvas, "FailedObj", false);
  engine.FailedObj = failed;
  th::GameObject& failedDialog = overlayDialog(world, failed, kFailedAt, kFailedSize, "Stage failed");
  ui::label(world, failedDialog, "Message", "Restart the stage or go back to the menu.", kMessageAt, kMessageSize);

  buildPassedScreen(world, canvas, engine);
  engine.FanTexture = "Fan";
  engine.TempTexture = "Temperature";
  ui::addStageEndGate(world, canvas);
  buildScreenEffect(world, canvas);
  wireTutorials(world, canvas, cab);
  world.createObject("GameSaver").addComponent<game::GameSaver>();
  world.createObject("GameScene").addComponent<game::GameScene>();
  ui::buildNativeAdView(world, ui::NativeAdPlace::OverStage);
}

}  // namespace content
