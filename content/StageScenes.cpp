#include "content/StageScenes.h"

#include <string>

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/stage/GameEngine.h"
#include "game/stage/Loading.h"
#include "game/stage/ImlecKaydirici.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace content {

namespace {

constexpr int kStages = 3;
// Base reward per stage index, with one entry beyond the last for the advanced index.
const std::vector<int> kPrices{500, 750, 1000, 1000};
constexpr int kDamagePenalty = 50;
constexpr int kTimePenalty = 20;
constexpr float kHintSpeed = 2.0f;
constexpr th::Vector3 kGearStart{0.0f, 1.2f, 0.4f};
constexpr th::Vector3 kGearEnd{0.0f, 0.8f, 0.4f};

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

}  // namespace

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
  auto& truck = world.createObject("Truck");
  truck.setTag(std::string(game::GameEngine::kPlayerTag));
  truck.addComponent<game::TRK_CarControllerV3>();
  auto& lever = world.createObject("GearLever");
  auto& gearStart = world.createObject("GearStartPos", &lever.transform());
  gearStart.transform().setLocalPosition(kGearStart);
  auto& gearEnd = world.createObject("GearEndPos", &lever.transform());
  gearEnd.transform().setLocalPosition(kGearEnd);

  std::vector<th::Ref<th::GameObject>> stages;
  for (int i = 0; i < kStages; ++i) {
    auto& root = world.createObject("Stage" + std::to_string(i + 1));
    world.createObject("FinishZone", &root.transform());
    stages.emplace_back(root);
  }

  auto& canvas = world.createObject(std::string(game::GameEngine::kObjectName));
  canvas.addComponent<th::RectBox>();
  auto& engine = canvas.addComponent<game::GameEngine>();
  const th::Ref<game::GameEngine> handle(engine);
  engine.Handlegear = th::Template(kGearHintTemplate);
  engine.GearStartPos = gearStart;
  engine.GearEndPos = gearEnd;
  engine.Trucks = {th::Ref<th::GameObject>(truck)};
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
  engine.FanTexture = "UI/fan";
  engine.TempTexture = "UI/temperature";
}

}  // namespace content
