#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/StageScenes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/stage/Autopilot.h"
#include "game/stage/GameEngine.h"
#include "game/story/Story.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

/// Game seconds the first stage may take at the autopilot's pace (about 260 m, a mud patch and a
/// rest to cool the engine).
constexpr double kStageTimeLimit = 180;

/// The game's services on a test world, with the first level scene open at `stage`.
struct DemoStage {
  explicit DemoStage(int stage) {
    game::addStorySystems(*tw);
    registerContent(*tw);
    tw->dontDestroyOnLoad(tw->createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>().gameObject());
    tw->system<th::Prefs>().setInt(game::keys::kStage, stage);
    tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
    tw.frames(1);
  }
  th::GameObject* shown(const char* name) { return tw->find(name); }

  th::testing::TestWorld tw{{.physics = true, .render = true}};
};

TEST(Autopilot, FinishesTheDemoStageHeadlessWithinABoundedGameTime) {
  DemoStage demo(0);
  ASSERT_TRUE(startAutopilot(*demo.tw));
  th::GameObject* truck = demo.tw->findWithTag("Player");
  ASSERT_NE(truck, nullptr);
  auto* pilot = truck->getComponent<game::Autopilot>();
  ASSERT_NE(pilot, nullptr);
  ASSERT_GE(pilot->points.size(), 2u);
  const th::Vector3 start = truck->transform().position();
  while (demo.tw->time().time < kStageTimeLimit && !demo.shown("PassedObj") && !demo.shown("FailedObj"))
    demo.tw.frames(1);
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

  demo.tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
  demo.tw.frames(2);
  EXPECT_NE(demo.tw->findWithTag("Player")->getComponent<game::Autopilot>(), nullptr) << "the reloaded scene is driven too";
}

}  // namespace
}  // namespace content
