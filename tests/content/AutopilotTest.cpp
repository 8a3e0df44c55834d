/*
 * Runs the first level scene under the autopilot, frame by frame on a test world, and checks both
 * the outcome and what the cab displays on the way. DemoStage opens the scene for a stored stage
 * number, then startAutopilot puts an Autopilot on the object tagged "Player", which follows its
 * points. The first test drives a stage to its end and compares lever, selector and wheel formula
 * with the car each frame. The second checks where the points come from and that driving resumes
 * after a scene load.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/StageScenes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/stage/Autopilot.h"
#include "game/stage/GameEngine.h"
#include "game/story/Story.h"
#include "game/truck/GearScript.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/WheelSelector.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

/// Game seconds the first stage may take at the autopilot's pace (about 260 m, a mud patch and a
/// rest to cool the engine).
constexpr double kStageTimeLimit = 180;

/// The game's services on a test world, with the first level scene open at `stage`.
struct DemoStage {
  // The stage number counts from zero, so 1 opens "Stage2". It has to be stored before loadScene,
  // because the scene picks its stage from the preference.
  explicit DemoStage(int stage) {
    game::addStorySystems(*tw);
    registerContent(*tw);
    // Loading a scene clears the objects of the one before, so this receiver is marked to outlive
    // the loadScene below.
    tw->dontDestroyOnLoad(tw->createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>().gameObject());
    tw->system<th::Prefs>().setInt(game::keys::kStage, stage);
    tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
    tw.frames(1);
  }
  // Null means no object of that name was found, which the drive loop takes as the stage still
  // running.
  th::GameObject* shown(const char* name) { return tw->find(name); }

  th::testing::TestWorld tw{{.physics = true, .render = true}};
};

// It drives through the on-screen lever and 2x/4x selector, so they, the lever letter and the
// wheel formula always tell what the truck does.
TEST(Autopilot, FinishesTheDemoStageWithTheCabControlsShowingWhatTheTruckDoes) {
  DemoStage demo(0);
  ASSERT_TRUE(startAutopilot(*demo.tw));
  th::GameObject* truck = demo.tw->findWithTag("Player");
  ASSERT_NE(truck, nullptr);
  auto* pilot = truck->getComponent<game::Autopilot>();
  ASSERT_NE(pilot, nullptr);
  ASSERT_GE(pilot->points.size(), 2u);
  demo.tw.frames(2);  // the dashboard hands its wheel formula to the selector as it starts
  auto* car = truck->getComponent<game::TRK_CarControllerV3>();
  auto* selector = demo.tw->findObjectOfType<game::WheelSelector>();
  auto* lever = demo.tw->findObjectOfType<game::GearScript>();
  ASSERT_TRUE(car && selector && selector->mys && selector->ckct && lever && lever->GearSlider);
  const th::Vector3 start = truck->transform().position();
  int framesIn4x = 0, disagreements = 0;
  // Three things end the drive: a pass, a fail or the time limit. The checks after the loop tell
  // them apart, since running out of time leaves both panels missing.
  while (demo.tw->time().time < kStageTimeLimit && !demo.shown("PassedObj") && !demo.shown("FailedObj")) {
    demo.tw.frames(1);
    const bool selector4x = selector->mys->value() >= 1;
    const bool formula4x = selector->ckct->text == "6x6";
    if (car->fourByFour()) ++framesIn4x;
    // A frame in which both the selector and the formula are wrong still counts once here; a wrong
    // lever adds its own count below.
    if (selector4x != car->fourByFour() || formula4x != car->fourByFour()) ++disagreements;
    // The lever is compared only while the truck moves faster than 1 with none of the three
    // position flags set, so halts and shunting don't count as disagreements.
    const bool driving = car->speed > 1 && !car->ParkPos && !car->NullPos && !car->reversele;
    if (driving && static_cast<int>(lever->GearSlider->value()) != game::TRK_CarControllerV3::kLeverDrive)
      ++disagreements;
  }
  // Without this, a run that stayed in 2x throughout would pass the comparison without ever
  // testing the switch.
  EXPECT_GT(framesIn4x, 0) << "the route's mud never called for 4x";
  EXPECT_EQ(disagreements, 0) << "frames where the selector, the wheel formula or the lever told otherwise";
  EXPECT_NE(demo.shown("PassedObj"), nullptr)
      << "after " << demo.tw->time().time << " s the truck stood at point " << pilot->next << " of "
      << pilot->points.size() << ", " << th::Vector3::distance(truck->transform().position(), start) << " m from its start";
  EXPECT_EQ(demo.shown("FailedObj"), nullptr);
  EXPECT_TRUE(pilot->arrived());
}

TEST(Autopilot, TakesTheRouteOfTheStoredStageAndFollowsItIntoTheNextScene) {
  DemoStage demo(1);
  ASSERT_TRUE(startAutopilot(*demo.tw));
  auto* pilot = demo.tw->findWithTag("Player")->getComponent<game::Autopilot>();
  ASSERT_NE(pilot, nullptr);
  th::GameObject* stage = demo.tw->find("Stage2");
  ASSERT_NE(stage, nullptr);
  th::Transform* route = stage->transform().find("Route");
  ASSERT_NE(route, nullptr);
  ASSERT_EQ(pilot->points.size(), route->children().size());
  EXPECT_EQ(pilot->points.back(), route->children().back()->position());

  // startAutopilot isn't called again: the truck of the newly loaded scene must get its Autopilot
  // from the first call.
  demo.tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
  demo.tw.frames(2);
  EXPECT_NE(demo.tw->findWithTag("Player")->getComponent<game::Autopilot>(), nullptr) << "the reloaded scene is driven too";
}

}  // namespace
}  // namespace content
