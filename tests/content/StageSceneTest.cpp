/*
 * Opens the menu, loading and level scenes on a test world and checks what a player would meet
 * there: stage mechanics, the crew in the cab, tutorials, the breakdown scene, menu layout, native
 * ads and the stage select. GameWorld registers the systems and content, and its openStage stores
 * the stage number before loading the level scene. The tests then act through the game's own
 * components, let frames or seconds pass, and look at the resulting objects. Time has to be
 * stepped between an action and its check, since nothing moves on by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/levels/CabCrew.h"
#include "content/StageScenes.h"
#include "content/levels/Level.h"
#include "content/levels/StageEvents.h"
#include "content/ui/ShellTemplates.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Animator.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/publisher/services/ADCanvasInfo.h"
#include "game/shell/BrawnManager.h"
#include "game/stage/MainMenu.h"
#include "game/camera/Camer.h"
#include "game/camera/IKControl.h"
#include "game/common/BuildList.h"
#include "game/logging/Hooker.h"
#include "game/stage/GameEngine.h"
#include "game/stage/GameSaver.h"
#include "game/common/PrefKeys.h"
#include "game/story/events/Stage16TruckStop.h"
#include "game/story/events/Stage4TruckStop.h"
#include "game/story/Story.h"
#include "game/story/events/Tabela.h"
#include "game/story/events/l2s6zilboz.h"
#include "game/story/events/tutorial_2.h"
#include "game/story/events/tutroail_1.h"
#include "game/terrain/CoverAPI.h"
#include "game/terrain/RainStarter.h"
#include "game/terrain/SandParticler.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/WheelSelector.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

/// The game's services on a test world, the host's receiver among them.
struct GameWorld {
  // Systems and content are registered before a scene is loaded. The receiver is kept across scene
  // loads, so host replies addressed to it by name still arrive after the menu gives way to a
  // stage.
  GameWorld() {
    tw->addSystem<th::PhysicsWorld>();
    tw->addSystem<th::RenderSystem>();
    game::addStorySystems(*tw);
    registerContent(*tw);
    tw->dontDestroyOnLoad(tw->createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>().gameObject());
  }
  /// Opens the level scene at `stage` as the loading scene does.
  void openStage(int stage) {
    // The number goes in before the load because the level scene builds the stage it finds stored.
    tw->system<th::Prefs>().setInt(game::keys::kStage, stage);
    tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
    // The scene opens, then its components start.
    tw.frames(3);
  }
  // Needs the level scene to be open, since the lookup's result is dereferenced straight away.
  game::GameEngine& engine() { return *tw->find(game::GameEngine::kObjectName)->getComponent<game::GameEngine>(); }
  // The index is checked by at(), so a stage outside the list throws instead of reading past its
  // end.
  th::GameObject& stageRoot(int stage) { return *engine().Stages.at(static_cast<size_t>(stage)); }
  /// Puts the truck down inside `object`'s trigger volume.
  void driveInto(const th::GameObject& object) {
    // The truck is moved, not driven: only its position changes. The frames afterwards give
    // physics time to notice the overlap and the volume's script time to react.
    th::GameObject* truck = tw->findWithTag("Player");
    truck->transform().setPosition(object.transform().position());
    tw.frames(3);
  }
  th::testing::TestWorld tw;
};

// Finds the first T anywhere below the stage's root, or null. The search covers the whole world,
// switched-off objects included, and the parent test then drops components that belong to other
// stages or to the shared scene.
template <class T>
T* inStage(th::GameObject& root) {
  for (T* c : root.transform().gameObject().world().findObjectsOfType<T>(true))
    if (c->transform().isChildOf(root.transform())) return c;
  return nullptr;
}

// One row of the table below. The check is a plain function pointer, so the lambdas must not
// capture; what they need comes in as the world and the stage's root.
struct StageMechanic {
  int stage;
  const char* what;
  bool (*present)(GameWorld&, th::GameObject& root);
};

// Most rows search under the stage's root. The snow and sand rows search the whole world instead,
// because the terrain and the wheel effect are not looked for among the stage's own contents.
const StageMechanic kMechanics[] = {
    {0, "tutroail_1", [](GameWorld&, th::GameObject& r) { return inStage<game::tutroail_1>(r) != nullptr; }},
    {2, "tutorial_2 and its trees", [](GameWorld&, th::GameObject& r) {
       // The tutorial alone is not enough: the tree container must exist and hold at least one
       // tree. The order matters, as the second lookup is dereferenced only after the first has
       // succeeded.
       return inStage<game::tutorial_2>(r) && r.transform().find(levels::kWinchTreesObject) &&
              !r.transform().find(levels::kWinchTreesObject)->children().empty();
     }},
    {4, "Stage4TruckStop", [](GameWorld&, th::GameObject& r) { return inStage<game::Stage4TruckStop>(r) != nullptr; }},
    {6, "l2s6zilboz", [](GameWorld&, th::GameObject& r) { return inStage<game::l2s6zilboz>(r) != nullptr; }},
    {7, "Tabela", [](GameWorld&, th::GameObject& r) { return inStage<game::Tabela>(r) != nullptr; }},
    {8, "RainStarter", [](GameWorld&, th::GameObject& r) { return inStage<game::RainStarter>(r) != nullptr; }},
    {16, "Stage16TruckStop", [](GameWorld&, th::GameObject& r) { return inStage<game::Stage16TruckStop>(r) != nullptr; }},
    {17, "snow settling on the ground",
     [](GameWorld& w, th::GameObject&) {
       // Having the cover component does not prove that snow settles, so its autoStart flag must
       // be on as well.
       th::GameObject* terrain = w.tw->find("Terrain");
       return terrain && terrain->getComponent<game::CoverAPI>() && terrain->getComponent<game::CoverAPI>()->autoStart;
     }},
    {19, "sand from the wheels",
     [](GameWorld& w, th::GameObject&) { return w.tw->findObjectOfType<game::SandParticler>() != nullptr; }},
};

class StageMechanics : public ::testing::TestWithParam<StageMechanic> {};

// The level scene builds the stored stage with its mechanics; the other stages stay empty and
// switched off, and the checkpoint saver is at work.
TEST_P(StageMechanics, TheStageOpensWithItsMechanicsAndOnlyItsOwnContents) {
  const StageMechanic m = GetParam();
  GameWorld w;
  w.openStage(m.stage);
  game::GameEngine& engine = w.engine();
  // These two stop the test at once, because the loop below reaches for 25 roots by index.
  ASSERT_EQ(engine.MaxStage, 25);
  ASSERT_EQ(engine.Stages.size(), 25u);
  for (int i = 0; i < 25; ++i) {
    // Holds for exactly one index, so a second active stage fails just as a missing one does.
    EXPECT_EQ(w.stageRoot(i).activeSelf(), i == m.stage) << i;
    if (i != m.stage) {
      EXPECT_TRUE(w.stageRoot(i).transform().children().empty()) << i << " is not built";
    }
  }
  EXPECT_TRUE(m.present(w, w.stageRoot(m.stage))) << m.what;
  EXPECT_NE(w.tw->findObjectOfType<game::GameSaver>(), nullptr);
}

// The stage number alone makes the test name, so a stage can have only one row in the table.
INSTANTIATE_TEST_SUITE_P(Level2, StageMechanics, ::testing::ValuesIn(kMechanics),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

// Pairs a joint of a named figure with the name of the scene object that joint should rest on.
struct CrewHold {
  const char* figure;
  th::Animator::Joint joint;
  const char* hold;
};

// Each hold sits within its limb's reach, so the seated figures' hands and feet are really on them;
// the passenger's right hand goes to its grab handle only when the player brakes.
TEST(CabCrew, TheSeatedFiguresRestOnTheirHoldsAndThePassengerBracesWhileBraking) {
  GameWorld w;
  w.openStage(0);
  // Past the opening gear change, when the right hand is back on the wheel.
  w.tw.gameSeconds(2);
  const CrewHold holds[] = {
      {levels::kDriverFigure, th::Animator::RightHand, "RightHandOnWheel"},
      {levels::kDriverFigure, th::Animator::LeftHand, "LeftHandOnWheel"},
      {levels::kDriverFigure, th::Animator::RightFoot, "GasPedal"},
      {levels::kDriverFigure, th::Animator::LeftFoot, "DriverLeftFoot"},
      {levels::kPassengerFigure, th::Animator::LeftHand, "PassengerKnee"},
      {levels::kPassengerFigure, th::Animator::LeftFoot, "PassengerLeftFoot"},
      {levels::kPassengerFigure, th::Animator::RightFoot, "PassengerRightFoot"},
  };
  for (const CrewHold& h : holds) {
    th::GameObject* figure = w.tw->find(h.figure);
    th::GameObject* hold = w.tw->find(h.hold);
    // Both pointers are used right after this, so a misspelt name ends the test here and says
    // which pair was at fault.
    ASSERT_TRUE(figure && hold) << h.figure << " " << h.hold;
    const th::Vector3 at = figure->getComponent<th::Animator>()->joint(h.joint);
    // Compares the posed joint, not the target the limb is sent to. A hold beyond the arm's or
    // leg's reach would leave the joint short of it and fail.
    EXPECT_LT(th::Vector3::distance(at, hold->transform().position()), 0.01f) << h.figure << " on " << h.hold;
  }
  // The passenger braces on the grab handle only while the truck brakes.
  auto& passenger = *w.tw->find(levels::kPassengerFigure)->getComponent<th::Animator>();
  // The position is copied once, before braking, so the last check also relies on the truck
  // standing still to within its 0.01 tolerance.
  const th::Vector3 handle = w.tw->find("GrabHandle")->transform().position();
  // Shows that the hand starts well away from the handle; without this, a hand resting there all
  // the time would pass the check after braking.
  EXPECT_GT(th::Vector3::distance(passenger.joint(th::Animator::RightHand), handle), 0.1f);
  // No key-up is injected, so the brake is still held while the frames run.
  w.tw->system<th::Input>().injectKeyDown("s");
  w.tw.frames(3);
  EXPECT_LT(th::Vector3::distance(passenger.joint(th::Animator::RightHand), handle), 0.01f);
}

// The truck's driver is the one the controller, the camera rig and the quality switch work on; a
// gear change sends its hand to the knob and back, and the lowest quality hides it.
TEST(CabCrew, TheStagesDriverIsWiredToTheControllerTheCameraAndTheQuality) {
  GameWorld w;
  w.openStage(0);
  th::GameObject* truck = w.tw->findWithTag("Player");
  th::GameObject* driver = w.tw->findWithTag("Driver");
  ASSERT_TRUE(truck && driver);
  ASSERT_TRUE(driver->transform().isChildOf(truck->transform()));
  auto& controller = *truck->getComponent<game::TRK_CarControllerV3>();
  EXPECT_EQ(controller.Driver.get(), driver);
  auto& rig = *w.tw->find("Canvas")->getComponent<game::Camer>();
  ASSERT_TRUE(rig.DriverHead);
  EXPECT_EQ(rig.DriverHead->name(), levels::kDriverEye);
  EXPECT_TRUE(rig.DriverHead->transform().isChildOf(driver->transform()));
  th::GameObject* body = w.tw->find(levels::kDriverBody);
  ASSERT_TRUE(body);
  // Switched-off colliders are searched too, since one could be switched on later and add to the
  // truck's shape.
  for (th::Collider* collider : w.tw->findObjectsOfType<th::Collider>(true))
    EXPECT_FALSE(collider->transform().isChildOf(driver->transform()) ||
                 collider->transform().isChildOf(w.tw->find(levels::kPassengerFigure)->transform()))
        << collider->gameObject().name() << " would change how the truck drives";

  auto& ik = *driver->getComponent<game::IKControl>();
  // Reads the position anew on each call, as the follow point moves during the gear change.
  auto hand = [&] { return ik.RightHandFollow->transform().position(); };
  // The change is sampled twice: 0.9 s in, the hand must be within 0.05 of the knob, and at 1.5 s
  // it must be back on its usual hold.
  controller.GearKnob(game::TRK_CarControllerV3::kLeverDrive);
  w.tw.gameSeconds(0.9);
  EXPECT_LT(th::Vector3::distance(hand(), ik.GearKnob->transform().position()), 0.05f);
  w.tw.gameSeconds(0.6);
  // Exact equality, not a tolerance: once the move is over, the follow point must sit on the hold
  // itself and not merely near it.
  EXPECT_EQ(hand(), ik.rightHandObj->transform().position());

  // The camera takes its new place during a frame, so one has to run before its position is
  // compared with the eye's.
  rig.ActiveSelector(game::Camer::kDriver);
  w.tw.frames(1);
  th::GameObject* camera = w.tw->findWithTag("MainCamera");
  EXPECT_LT(th::Vector3::distance(camera->transform().position(), rig.DriverHead->transform().position()), 0.01f);

  controller.Qualiter(0);
  EXPECT_FALSE(driver->activeInHierarchy());
  EXPECT_FALSE(body->activeInHierarchy());
  // The eye sits below the driver, so it is switched off along with the figure. Choosing the
  // driver's view again must therefore hang the camera on the other mount.
  rig.ActiveSelector(game::Camer::kDriver);
  w.tw.frames(1);
  EXPECT_EQ(rig.CamObj->transform().parent(), &rig.headyedek->transform()) << "the spare eye stands in";
  controller.Qualiter(1);
  EXPECT_TRUE(driver->activeInHierarchy() && body->activeInHierarchy());
}

// The winch the player hooks holds the driver's hand on its lever, through a gear change too,
// until it lets go.
TEST(CabCrew, AHookedWinchHoldsTheDriversHandOnItsLeverUntilItLetsGo) {
  GameWorld w;
  // Stage 2 is the one whose mechanics include winch trees.
  w.openStage(2);
  th::Transform* trees = w.stageRoot(2).transform().find(levels::kWinchTreesObject);
  ASSERT_TRUE(trees && trees->childCount() > 0);
  auto& winch = *w.tw->find("Canvas")->getComponent<game::Hooker>();
  auto& ik = *w.tw->findWithTag("Driver")->getComponent<game::IKControl>();
  // Judges the follow point against a hold with a tolerance of 0.01, so the same test serves for
  // the lever and for the usual hold.
  auto handOn = [&](const th::Ref<th::GameObject>& hold) {
    return th::Vector3::distance(ik.RightHandFollow->transform().position(), hold->transform().position()) < 0.01f;
  };
  // The tree stands a cable's reach ahead of the truck, as when the player stops before it.
  th::GameObject& tree = trees->child(0).gameObject();
  const th::Transform& truck = w.tw->findWithTag("Player")->transform();
  // With the truck at the origin facing along z, this puts the tree at (0, 0, 12).
  tree.transform().setPosition(truck.position() + truck.forward() * 12);
  winch.ConnectMe(tree);
  w.tw.gameSeconds(1.5);
  ASSERT_TRUE(winch.Connected);
  EXPECT_TRUE(handOn(ik.Crank));
  // A gear change normally ends with the hand on its usual hold. While the winch is connected it
  // has to end on the lever, which is why two seconds pass before looking again.
  ik.ChangeGear();
  w.tw.gameSeconds(2);
  EXPECT_TRUE(handOn(ik.Crank)) << "back on the lever after the gear change";
  // After the release the hand has to leave the lever without a further gear change.
  winch.Release();
  w.tw.gameSeconds(1.5);
  EXPECT_TRUE(handOn(ik.rightHandObj));
}

TEST(StageTutorials, TheFirstStageTeachesTheSelectorWhenTheTruckReachesItsVolume) {
  GameWorld w;
  w.openStage(0);
  auto* tutorial = inStage<game::tutroail_1>(w.stageRoot(0));
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(tutorial->ceker);
  EXPECT_FALSE(tutorial->ceker->interactable()) << "the selector waits for the lesson";
  EXPECT_TRUE(tutorial->gho) << "the gear hint shows from the start";
  // The volume is the object that carries the tutorial script, so the truck goes to that object's
  // position.
  w.driveInto(tutorial->gameObject());
  EXPECT_TRUE(tutorial->once);
  EXPECT_TRUE(tutorial->ceker->interactable());
  ASSERT_TRUE(tutorial->torqanlat);
  EXPECT_TRUE(tutorial->torqanlat->activeInHierarchy());
  // The name is checked because the selector knows the hint by this constant; a renamed object
  // would stay on screen after the pick.
  EXPECT_EQ(tutorial->torqanlat->name(), game::WheelSelector::kTutorialHint) << "the selector's pick hides it";
}

TEST(StageTutorials, TheWinchStageUnlocksTheWinchWhenTheTruckReachesItsVolume) {
  GameWorld w;
  w.openStage(2);
  auto* tutorial = inStage<game::tutorial_2>(w.stageRoot(2));
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(tutorial->wrenchb);
  ASSERT_TRUE(tutorial->hook);
  EXPECT_FALSE(tutorial->wrenchb->interactable());
  // The winch button was locked just before, so the change to interactable is down to reaching the
  // volume.
  w.driveInto(tutorial->gameObject());
  EXPECT_TRUE(tutorial->wrenchb->interactable());
  EXPECT_TRUE(tutorial->wrenchs->interactable());
  ASSERT_TRUE(tutorial->hookShow);
  EXPECT_TRUE(tutorial->hookShow->activeInHierarchy());
}

TEST(StageScenes, TheBreakdownStopsTheTruckTalksAndThenFinishesTheStage) {
  GameWorld w;
  w.openStage(4);
  auto* scene = inStage<game::Stage4TruckStop>(w.stageRoot(4));
  ASSERT_NE(scene, nullptr);
  auto* car = w.tw->findWithTag("Player")->getComponent<game::TRK_CarControllerV3>();
  w.tw.gameSeconds(3);
  w.driveInto(scene->gameObject());
  EXPECT_FALSE(car->engineRunning);
  // Looked at only three frames after the truck arrives, so a scene that passed the stage at once
  // would be caught here.
  EXPECT_EQ(w.tw->find("PassedObj"), nullptr) << "the talk comes first";
  // Long enough for the talk to run out and the finish to follow. The truck is given no input in
  // the meantime.
  w.tw.gameSeconds(16);
  EXPECT_NE(w.tw->find("PassedObj"), nullptr) << "the zone the scene switches on finishes the stopped truck's stage";
}

/// The stage select's button for stage `stage` (named by its number), its page turned to as a
/// player turns the pages.
th::Button* stageButton(th::testing::TestWorld& tw, int stage) {
  // Returns null when no main menu is open or no button carries the number, which the caller
  // checks.
  auto* menu = tw->findObjectOfType<game::MainMenu>();
  if (!menu) return nullptr;
  for (game::LevelButton* level : tw->findObjectsOfType<game::LevelButton>(true)) {
    // Compares the whole name, so stage 1 does not match buttons 10 to 19.
    if (level->name() != std::to_string(stage)) continue;
    // The button's parent is its page. Turning stops when that page shows, or after as many turns
    // as there are pages, so a page that never opens cannot hang the test.
    for (size_t turns = 0; !level->transform().parent()->gameObject().activeInHierarchy() && turns < menu->Stages.size(); ++turns)
      menu->NexStage(1);
    tw.frames(1);
    return level->gameObject().getComponent<th::Button>();
  }
  return nullptr;
}

// Each of the 25 buttons asks for its stage of level 2; three of them are followed through the
// loading scene into the level scene, which opens that stage at its start.
TEST(NativeAds, TheHostsNativeAdShowsOverTheMenuAndOverAStageAndItsCloseReportsBack) {
  // One world serves both scenes, so the second round also proves that the receiver outlived the
  // scene change.
  GameWorld game;
  const std::string ad =
      R"({"code":200,"adList":[{"adId":"n-1","title":"Forest Tours","source":"Ads","clickBtnTxt":"Open",)"
      R"("creativeType":5}],"config":{"closeBtnWidth":40,"closeBtnHeight":40,"closePosX":10,"closePosY":10}})";
  for (int scene : {game::scenes::kMenu, game::scenes::kFirstLevel}) {
    if (scene == game::scenes::kFirstLevel)
      game.openStage(0);
    else {
      game.tw->system<th::SceneManager>().loadScene(scene);
      game.tw.frames(3);
    }
    auto* view = game.tw->findObjectOfType<game::ADCanvasInfo>();
    ASSERT_NE(view, nullptr) << "scene " << scene << " has no native-ad view";
    EXPECT_FALSE(view->NativeAd->activeSelf());
    // Clears the calls of the round before, so the counts of exactly one further down belong to
    // this scene alone.
    game.tw.host().clearCalls();
    // The host addresses an object and a method by name; the object is the receiver created in
    // GameWorld.
    game.tw.host().sendReply("ClientIdeMessage", "callNaviteData", ad);
    game.tw.frames(2);
    EXPECT_TRUE(view->NativeAd->activeSelf()) << "scene " << scene;
    EXPECT_EQ(view->AdTitle->text, "Forest Tours");
    EXPECT_EQ(view->AdBtnText->text, "Open");
    // The card lies deeper in the level scene's form than in the menu's, so the path to its close
    // button depends on the scene.
    th::Transform* close = view->NativeAd->transform().find(
        scene == game::scenes::kFirstLevel ? "Form/CardSpot/Card/AdCloseIcon" : "Card/AdCloseIcon");
    ASSERT_NE(close, nullptr);
    // Runs the button's listeners directly, without a pointer press or a raycast.
    close->gameObject().getComponent<th::Button>()->onClick.invoke();
    EXPECT_FALSE(view->NativeAd->activeSelf());
    EXPECT_EQ(game.tw.host().callsTo("reportAdShow").size(), 1u) << "scene " << scene;
    // Fatal, because the next line reads the first recorded call. Its argument must be the id from
    // the ad's JSON, n-1.
    ASSERT_EQ(game.tw.host().callsTo("reportAdclose").size(), 1u) << "scene " << scene;
    EXPECT_EQ(game.tw.host().callsTo("reportAdclose")[0].args, std::vector<std::string>{"n-1"});
  }
}

// The stage controller hides Resume on the result screens and Checkpoint without a saved one;
// whichever buttons stay, the row sits centred under the bar, evenly spaced.
TEST(StageMenu, TheShownButtonsSitCentredWhicheverAreHidden) {
  // The member pointer picks the way the menu is opened, and the list holds the expected buttons
  // from left to right.
  struct Case {
    const char* name;
    bool checkpoint;
    void (game::GameEngine::*open)();
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"paused", false, &game::GameEngine::MenuToggle, {"ResumeLevel", "OptionsButton", "RestartButton", "MenuButton"}},
      {"paused with a checkpoint",
       true,
       &game::GameEngine::MenuToggle,
       {"ResumeLevel", "OptionsButton", "RestartButton", "MenuButton", "reloadObj"}},
      {"failed with a checkpoint",
       true,
       &game::GameEngine::LevelFailed,
       {"OptionsButton", "RestartButton", "MenuButton", "reloadObj"}},
      {"passed", true, &game::GameEngine::FinishStage, {"OptionsButton", "RestartButton", "MenuButton"}},
  };
  // Each case gets a new world, so an open menu or a finished stage does not carry over into the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameWorld game;
    game.openStage(0);
    // The checkpoint saver's stored pose, as after a stretch of driving.
    if (c.checkpoint) game.tw->system<th::Prefs>().setFloat(game::keys::kPPX, 1);
    (game.engine().*c.open)();
    // Leaves time for the menu to appear and settle before its rectangles are measured.
    game.tw.gameSeconds(3);
    th::Transform* row = game.engine().Menu->transform().find("Mask/Form/Dialog/Buttons");
    ASSERT_NE(row, nullptr);
    std::vector<std::string> shown;
    std::vector<th::Rect> rects;
    for (th::Transform* child : row->children())
      if (child->gameObject().activeSelf()) {
        shown.push_back(child->gameObject().name());
        rects.push_back(child->gameObject().getComponent<th::RectBox>()->screenRect());
      }
    // Order counts as well as content. Being fatal, it also guarantees the entries that front(),
    // back() and rects[1] read below.
    ASSERT_EQ(shown, c.shown);
    const th::Rect bar = row->gameObject().getComponent<th::RectBox>()->screenRect();
    // The row's span runs from the first button's left edge to the last one's right edge. Edges at
    // 300 and 980 give a middle of 640, which suits a bar from 0 to 1280.
    const float left = rects.front().x, right = rects.back().x + rects.back().width;
    EXPECT_NEAR((left + right) / 2, bar.x + bar.width / 2, 1.0f);
    for (size_t i = 1; i < rects.size(); ++i) {
      EXPECT_GT(rects[i].x, rects[i - 1].x + rects[i - 1].width) << shown[i] << " touches the button before it";
      // Each step between left edges is compared with the first step, within one pixel, so a
      // hidden button may not leave a gap in the row.
      EXPECT_NEAR(rects[i].x - rects[i - 1].x, rects[1].x - rects[0].x, 1.0f) << shown[i];
    }
  }
}

// A native ad the host pushes while the player drives sits beside the controls, never on one, at a
// desktop's and at a phone's screen size; the controls stay pressable.
TEST(NativeAds, TheNativeAdOverAStageCoversNoDrivingControl) {
  const std::string ad = R"({"code":200,"adList":[{"adId":"n-2","title":"Timberhaul: the next valley","source":"Ads",)"
                         R"("clickBtnTxt":"Play","creativeType":5}],"config":{"closeBtnWidth":60,"closeBtnHeight":60,)"
                         R"("closePosX":20,"closePosY":20}})";
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{844, 390}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    GameWorld game;
    // Set before the stage opens, so the scene is laid out for this size from the start.
    game.tw->system<th::Platform>().setScreenSize(width, height);
    game.openStage(0);
    auto* view = game.tw->findObjectOfType<game::ADCanvasInfo>();
    ASSERT_NE(view, nullptr);
    game.tw.host().sendReply("ClientIdeMessage", "callNaviteData", ad);
    game.tw.frames(2);
    ASSERT_TRUE(view->NativeAd->activeInHierarchy());
    th::Transform* card = view->NativeAd->transform().find("Form/CardSpot/Card");
    ASSERT_NE(card, nullptr);
    const th::Rect shown = card->gameObject().getComponent<th::RectBox>()->screenRect();
    // The card must lie wholly on the screen; otherwise it could keep clear of the controls simply
    // by hanging off the edge.
    EXPECT_GE(shown.x, 0);
    EXPECT_LE(shown.x + shown.width, static_cast<float>(width));
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.y + shown.height, static_cast<float>(height));
    int controls = 0;
    auto& events = game.tw->system<th::EventSystem>();
    // Controls without a rectangle are skipped, and so are those of the ad itself, whose close
    // button naturally lies on the card. The rest are counted.
    const auto expectApart = [&](const th::Component& control) {
      const auto* box = control.gameObject().getComponent<th::RectBox>();
      if (!box || control.transform().isChildOf(view->transform())) return;
      ++controls;
      const th::Rect r = box->screenRect();
      // Two rectangles are apart when one ends before the other begins on either axis. Touching
      // edges pass: a card ending at x 400 and a control starting at 400 do not overlap.
      const bool apart = r.x >= shown.x + shown.width || shown.x >= r.x + r.width || r.y >= shown.y + shown.height ||
                         shown.y >= r.y + r.height;
      EXPECT_TRUE(apart) << control.gameObject().name() << " lies under the ad";
      // Nothing of the ad, a backdrop included, takes a press meant for the control.
      const th::GameObject* hit = events.raycast({r.x + r.width / 2, r.y + r.height / 2});
      // Hitting nothing, or something outside the ad, is accepted; only a hit inside the ad's view
      // fails.
      EXPECT_FALSE(hit && hit->transform().isChildOf(view->transform())) << control.gameObject().name();
    };
    // Unlike the searches that pass true, these leave out switched-off objects, so only controls
    // that are showing are compared.
    for (auto* c : game.tw->findObjectsOfType<th::Button>()) expectApart(*c);
    for (auto* c : game.tw->findObjectsOfType<th::Slider>()) expectApart(*c);
    for (auto* c : game.tw->findObjectsOfType<th::TouchPedal>()) expectApart(*c);
    for (auto* c : game.tw->findObjectsOfType<th::SteeringWheelControl>()) expectApart(*c);
    // Without this, a scene in which no control was found would pass with nothing compared.
    EXPECT_GT(controls, 8) << "the stage's controls were not found";
  }
}

// The splash turns fully opaque after ten seconds in mud: its picture must leave the road in view.
TEST(ScreenEffect, AFullMudSplashCoversTheEdgesAndLeavesTheMiddleClear) {
  GameWorld game;
  game.openStage(0);
  th::GameObject* splash = game.tw->find("MudSplash");
  ASSERT_NE(splash, nullptr);
  // Loads the picture itself, so its own alpha is measured and not the splash's current opacity on
  // screen.
  th::TextureLibrary textures(th::TextureLibrary::defaultFolder(), game.tw->log());
  th::TexturePtr picture = textures.get(splash->getComponent<th::Image>()->sprite);
  ASSERT_TRUE(picture && !picture->empty());
  const int w = picture->width(), h = picture->height();
  // The middle keeps its highest alpha and the edge a sum for averaging, so one opaque pixel in
  // the middle fails the test while the edge may have thin spots.
  float middle = 0, edge = 0;
  int edgeCount = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = picture->pixel(x, y).a;
      // In a 160 by 160 picture the middle is x and y from 41 to 119, and the edge is a band 10
      // pixels wide along each side.
      if (std::abs(x - w / 2) < w / 4 && std::abs(y - h / 2) < h / 4) middle = std::max(middle, a);
      if (x < w / 16 || x >= w - w / 16 || y < h / 16 || y >= h - h / 16) {
        edge += a;
        ++edgeCount;
      }
    }
  EXPECT_LT(middle, 0.05f) << "the middle half of the screen is covered";
  EXPECT_GT(edge / static_cast<float>(edgeCount), 0.5f) << "the edges hardly show the splash";
}

TEST(StageSelect, EveryStageButtonOpensItsStage) {
  GameWorld w;
  auto& prefs = w.tw->system<th::Prefs>();
  // Filled to the maximum here and again before each press, so a low balance cannot be the reason
  // a button does nothing.
  game::BrawnManager::instance(*w.tw).setBrawns(game::BrawnManager::kBrawnsMax);
  // Reloads the menu from scratch and opens the stage select. It has to run again after each
  // press, because the press leaves the menu for the loading scene.
  auto openStageSelect = [&] {
    w.tw->system<th::SceneManager>().loadScene(game::scenes::kMenu);
    w.tw.frames(2);
    w.tw->findObjectOfType<game::MainMenu>()->NewGame();
  };
  openStageSelect();
  for (int stage = 0; stage < 25; ++stage) {
    SCOPED_TRACE("button " + std::to_string(stage));
    game::BrawnManager::instance(*w.tw).setBrawns(game::BrawnManager::kBrawnsMax);
    th::Button* button = stageButton(w.tw, stage);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->press());
    EXPECT_EQ(prefs.getInt(game::keys::kStage), stage);
    // The level is stored as its build index less kLevelOffset, not as the build index itself.
    EXPECT_EQ(prefs.getInt(game::keys::kLoadLevel), game::scenes::kFirstLevel - game::scenes::kLevelOffset);
    // The scene changes on the frame after the press, so the active scene is looked at only then.
    w.tw.frames(1);
    EXPECT_EQ(w.tw->system<th::SceneManager>().activeScene().name, game::scenes::kLoadingName);
    // True for 0, 12 and 24: the first, middle and last of the 25 stages. The others stop at the
    // loading scene, which keeps the test short.
    if (stage % 12 == 0) {
      // The loading scene is waited out in real seconds; the frames after it let the level scene
      // open and its components start, as in openStage.
      w.tw.realSeconds(1.5);
      w.tw.frames(3);
      ASSERT_EQ(w.tw->system<th::SceneManager>().activeScene().buildIndex, game::scenes::kFirstLevel);
      EXPECT_EQ(w.engine().Stage, stage);
      EXPECT_TRUE(w.stageRoot(stage).activeSelf());
      EXPECT_FALSE(w.stageRoot(stage).transform().children().empty()) << "the stage is built";
    }
    openStageSelect();
  }
}

}  // namespace
}  // namespace content
