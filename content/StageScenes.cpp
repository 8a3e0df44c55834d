#include "content/StageScenes.h"

#include <string>

#include "content/Content.h"
#include "content/levels/Level.h"
#include "content/levels/StageKit.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "content/ui/ShellTemplates.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/stage/Autopilot.h"
#include "game/shell/SceneControllers.h"
#include "game/stage/GameEngine.h"
#include "game/stage/Loading.h"
#include "game/stage/ImlecKaydirici.h"
#include "game/stage/PrefKeys.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace content {

namespace {

constexpr int kStages = 3;
// Base reward per stage index, with one entry beyond the last for the advanced index.
const std::vector<int> kPrices{500, 750, 1000, 1000};
constexpr int kDamagePenalty = 50;
constexpr int kTimePenalty = 20;
constexpr float kHintSpeed = 2.0f;

th::Slider& addBar(th::World& world, th::GameObject& canvas) {
  auto& bar = world.createObject("Slider", &canvas.transform());
  bar.addComponent<th::RectBox>();
  return bar.addComponent<th::Slider>();
}

th::GameObject& uiObject(th::World& world, th::GameObject& parent, const char* name, bool active) {
  auto& object = world.createObject(name, &parent.transform());
  object.addComponent<th::RectBox>();
  object.setActive(active);
  return object;
}

/// A button under `parent` that runs `operation` on the stage controller.
void addButton(th::World& world, th::GameObject& parent, const char* name, th::Ref<game::GameEngine> engine,
               void (game::GameEngine::*operation)()) {
  auto& button = uiObject(world, parent, name, true).addComponent<th::Button>();
  button.onClick.addListener([engine, operation] {
    if (engine) (engine.get()->*operation)();
  });
}

th::Ref<th::Text> addLabel(th::World& world, th::GameObject& parent, const char* name, const char* text) {
  auto& label = uiObject(world, parent, name, true).addComponent<th::Text>();
  label.text = text;
  return th::Ref<th::Text>(label);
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

void buildLaunchLoader(th::World& world) {
  th::World::CreationBatch batch(world);
  auto& canvas = world.createObject("Canvas");
  auto& bar = addBar(world, canvas);
  canvas.addComponent<game::LoadNextLevel>().slider = bar;
}

void buildLoadingScene(th::World& world) {
  th::World::CreationBatch batch(world);
  auto& canvas = world.createObject("Canvas");
  auto& bar = addBar(world, canvas);
  auto& fill = uiObject(world, canvas, "LoadBar", true).addComponent<th::Image>();
  fill.type = th::Image::Type::Filled;
  auto& loading = canvas.addComponent<game::Loading>();
  loading.slider = bar;
  loading.LoadBar = fill;
}

void buildMenuScene(th::World& world) {
  th::World::CreationBatch batch(world);
  world.createObject("Canvas").addComponent<th::RectBox>();
}

void buildLevelScene(th::World& world) {
  th::World::CreationBatch batch(world);
  const levels::LevelDef level = levels::loadLevel(world, kDemoLevel, kStages);
  const levels::BuiltLevel built = levels::buildLevel(world, level);
  const game::Truck truck = levels::buildPlayerTruck(world, level, level.stages[startingStage(world, level)]);
  levels::buildStageDressing(world);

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
  engine.prices = kPrices;
  engine.dmgpen = kDamagePenalty;
  engine.timepen = kTimePenalty;

  auto& menuIcon = uiObject(world, canvas, "Menuicon", true);
  menuIcon.addComponent<th::Button>().onClick.addListener([handle] {
    if (handle) handle->MenuToggle();
  });
  engine.Menuicon = menuIcon;
  auto& menu = uiObject(world, canvas, "Menu", false);
  engine.Menu = menu;
  engine.ResumeLevel = uiObject(world, menu, "ResumeLevel", true);
  engine.ResumeLevel->addComponent<th::Button>().onClick.addListener([handle] {
    if (handle) handle->back();
  });
  addButton(world, menu, "RestartButton", handle, &game::GameEngine::Restart);
  addButton(world, menu, "MenuButton", handle, &game::GameEngine::ReturnToMenu);
  engine.reloadObj = uiObject(world, menu, "reloadObj", true);
  engine.reloadObj->addComponent<th::Button>().onClick.addListener([handle] {
    if (handle) handle->ReloadCheckpoint();
  });
  engine.Options = uiObject(world, canvas, "Options", false);
  addButton(world, *engine.Options, "OptionsClose", handle, &game::GameEngine::OptionsTogge);

  auto& pauseButton = uiObject(world, canvas, "PauseButton", true);
  pauseButton.addComponent<th::Button>().onClick.addListener([handle] {
    if (handle) handle->PausedPanel();
  });
  engine.PauseObj = uiObject(world, canvas, "PauseObj", false);
  addButton(world, *engine.PauseObj, "PauseResume", handle, &game::GameEngine::PausedPanelOff);
  engine.Jixuyouxi = uiObject(world, canvas, "Jixuyouxi", true);
  engine.FailedObj = uiObject(world, canvas, "FailedObj", false);

  auto& passed = uiObject(world, canvas, "PassedObj", false);
  engine.PassedObj = passed;
  engine.finTexts = uiObject(world, passed, "finTexts", true);
  engine.pricet = addLabel(world, *engine.finTexts, "pricet", "Stage reward");
  engine.dmgt = addLabel(world, *engine.finTexts, "dmgt", "Damage");
  engine.timet = addLabel(world, *engine.finTexts, "timet", "Time");
  engine.totalt = addLabel(world, *engine.finTexts, "totalt", "Total");
  auto& collect = uiObject(world, passed, "CollectButton", true).addComponent<th::Button>();
  collect.onClick.addListener([handle] {
    if (handle) handle->startSequence(handle->finwaiter());
  });
  addButton(world, passed, "DoubleButton", handle, &game::GameEngine::MakeItDouble);
  auto& next = uiObject(world, passed, "NextLevel", false);
  next.addComponent<th::Button>().onClick.addListener([handle] {
    if (handle) handle->LoadNextLevel();
  });
  engine.NextLevel = next;
  engine.FanTexture = "Fan";
  engine.TempTexture = "Temperature";
  ui::addStageEndGate(world, canvas);
  world.createObject("GameScene").addComponent<game::GameScene>();
}

}  // namespace content
