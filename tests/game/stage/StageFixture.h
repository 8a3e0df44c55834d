/*
 * Lets stage tests load a level by its build position, step time and inspect the engine, prefs,
 * host calls and active scene. The constructor registers the scenes and the hint template and
 * creates the host receiver; startLevel() then loads a level and returns its GameEngine. The
 * builders run again at each load, so changes a test makes to an engine are gone in the next one.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/host/RecordingHost.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Slider.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/stage/GameEngine.h"
#include "game/stage/Loading.h"
#include "game/stage/ImlecKaydirici.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "tests/support/TestWorld.h"

namespace game::testing {

/// A build list of empty start, launch and menu scenes, two small level scenes at positions 3
/// and 4 (three stages each) and an empty "Loading", with the host receiver alive.
class StageFixture {
public:
  static constexpr int kLevelPosition = 3;
  static constexpr int kMaxStage = 3;

  StageFixture() {
    auto& scenes = tw->system<th::SceneManager>();
    // The order of these calls fixes the positions: Start 0, Launch 1, Menu 2, Level2 3, Level3 4,
    // Loading 5. A scene put in between would shift kLevelPosition and the positions the tests
    // expect.
    scenes.addScene("Start", [](th::World&) {});
    scenes.addScene("Launch", [](th::World& w) {
      // The batch stays open until the builder returns, so that the loader starts with its slider
      // already assigned.
      th::World::CreationBatch batch(w);
      auto& bar = w.createObject("Slider").addComponent<th::Slider>();
      w.createObject("Loader").addComponent<LoadNextLevel>().slider = bar;
    });
    scenes.addScene("Menu", [](th::World&) {});
    scenes.addScene("Level2", [](th::World& w) { buildLevel(w); });
    scenes.addScene("Level3", [](th::World& w) { buildLevel(w); });
    scenes.addScene("Loading", [](th::World& w) {
      th::World::CreationBatch batch(w);
      auto& bar = w.createObject("Slider").addComponent<th::Slider>();
      auto& image = w.createObject("LoadBar").addComponent<th::Image>();
      // Starts empty, so that a full bar in a test is the work of Loading.
      image.setFillAmount(0);
      auto& loading = w.createObject("Loader").addComponent<Loading>();
      loading.slider = bar;
      loading.LoadBar = image;
    });
    // Levels refer to this template by name, so it is registered before any of them is loaded.
    tw->system<th::Templates>().add("Test/Hint", [](th::World&, th::GameObject& root) {
      root.addComponent<ImlecKaydirici>();
    });
    tw->createObject("ClientIdeMessage").addComponent<ClientIdeMessage>();
  }

  // Static, because the scene builders receive a World and hold no fixture.
  static void buildLevel(th::World& w) {
    th::World::CreationBatch batch(w);
    // The lever gives both gear points a common parent, under which the hint is expected as well.
    auto& lever = w.createObject("Lever");
    auto& start = w.createObject("GearStart", &lever.transform());
    start.transform().setPosition({1, 2, 3});
    auto& end = w.createObject("GearEnd", &lever.transform());
    auto& truck = w.createObject("Truck");
    truck.setTag("Player");
    truck.addComponent<TRK_CarControllerV3>();
    auto& canvas = w.createObject("Canvas");
    auto& engine = canvas.addComponent<GameEngine>();
    engine.Handlegear = th::Template("Test/Hint");
    engine.GearStartPos = start;
    engine.GearEndPos = end;
    engine.MaxStage = kMaxStage;
    // Stage 0 is paid from index 1, because a finish moves Stage on before the price is read; the
    // list therefore has one entry more than there are stages.
    engine.prices = {100, 200, 300, 400};
    for (int i = 0; i < kMaxStage; ++i) engine.Stages.emplace_back(w.createObject("Stage" + std::to_string(i)));
    // Creates a canvas child in the state it has during driving. End screens and menus start
    // hidden and the buttons shown, so a test can see each of them change.
    auto ui = [&](const char* name, bool active) {
      auto& o = w.createObject(name, &canvas.transform());
      o.setActive(active);
      return th::Ref<th::GameObject>(o);
    };
    engine.Menu = ui("Menu", false);
    engine.NextLevel = ui("NextLevel", false);
    engine.ResumeLevel = ui("ResumeLevel", true);
    engine.Options = ui("Options", false);
    engine.FailedObj = ui("FailedObj", false);
    engine.PassedObj = ui("PassedObj", false);
    engine.PauseObj = ui("PauseObj", false);
    engine.reloadObj = ui("reloadObj", true);
    engine.Menuicon = ui("Menuicon", true);
    engine.Jixuyouxi = ui("Jixuyouxi", true);
    // These words are not mere placeholders: the reward count-up keeps them and adds its numbers.
    auto label = [&](const char* name, const char* text) {
      auto& t = w.createObject(name, &canvas.transform()).addComponent<th::Text>();
      t.text = text;
      return th::Ref<th::Text>(t);
    };
    engine.pricet = label("pricet", "Price");
    engine.dmgt = label("dmgt", "Damage");
    engine.timet = label("timet", "Time");
    engine.totalt = label("totalt", "Total");
  }

  /// Loads the level scene at `position` and runs its first frame.
  GameEngine& startLevel(int position = kLevelPosition) {
    // The position must be that of a level scene, because the engine found afterwards is
    // dereferenced.
    tw->system<th::SceneManager>().loadScene(position);
    // The switch happens in a frame and not in loadScene() itself; before it, engine() would find
    // the old scene's canvas or none.
    tw.frames(2);
    return *engine();
  }
  // Returns null in a scene without a canvas, such as Loading. The pointer holds only until the
  // next scene switch.
  GameEngine* engine() {
    auto* canvas = tw->find("Canvas");
    return canvas ? canvas->getComponent<GameEngine>() : nullptr;
  }
  th::Prefs& prefs() { return tw->system<th::Prefs>(); }
  th::RecordingHost& host() { return tw.host(); }
  int scenePosition() { return tw->system<th::SceneManager>().activeScene().buildIndex; }
  const std::string& sceneName() { return tw->system<th::SceneManager>().activeScene().name; }

  th::testing::TestWorld tw;
};

}  // namespace game::testing
