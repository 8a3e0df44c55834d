/*
 * Runs the game from its start scene in a simulated world and checks the scenes around play: the
 * menu, the ending and the two lucky bag scenes. The fixture brings the world as far as the menu,
 * so a test begins there. Travel between scenes goes through Loading, which reads its destination
 * from a preference, so the preference has to be written before the load. Scene changes and pushed
 * panels take simulated time, and the world is stepped before results are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/TitleScenes.h"
#include "content/scenery/Scenery.h"
#include "engine/core/World.h"
#include "engine/physics/Joints.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/camera/MertuIkControl.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/shell/LuckyBagPanels.h"
#include "game/shell/UIManager.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/stage/GameEngine.h"
#include "game/story/Lang.h"
#include "game/story/Story.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

/// The game's build list and story services in a test world, started as the game starts: the
/// start scene's publisher objects, then the launch loader into the menu.
class TitleScenes : public ::testing::Test {
protected:
  // Services and content are registered before the first load, which needs them. A failed
  // assertion here makes gtest skip the test body, so no test runs from another scene.
  void SetUp() override {
    game::addStorySystems(*tw);
    registerContent(*tw);
    tw->system<th::SceneManager>().loadScene(game::scenes::kStartScene);
    tw.realSeconds(3);
    ASSERT_EQ(activeScene(), game::scenes::kMenu);
  }
  int activeScene() { return tw->system<th::SceneManager>().activeScene().buildIndex; }
  /// Leaves through "Loading" as the game does and waits for the scene it opens.
  void throughLoading(int loadLevel) {
    // The stored value is a build index less kLevelOffset: if the offset were 2, scene 5 would be
    // stored as 3.
    tw->system<th::Prefs>().setInt(game::keys::kLoadLevel, loadLevel);
    tw->system<th::SceneManager>().loadScene(game::scenes::kLoadingName);
    tw.realSeconds(2);
  }
  std::string labelText(const char* name) {
    // A missing label yields a text naming it, so the comparison fails readably instead of
    // dereferencing null.
    th::GameObject* label = tw->find(name);
    return label ? label->getComponent<th::Text>()->text : "<no label " + std::string(name) + ">";
  }

  th::testing::TestWorld tw{{.physics = true, .render = true}};
};

TEST_F(TitleScenes, NextAfterTheLastStageOpensTheEndingWhoseButtonReturnsToTheMenu) {
  throughLoading(game::scenes::kFirstLevel - game::scenes::kLevelOffset);
  auto* engine = tw->find(game::GameEngine::kObjectName)->getComponent<game::GameEngine>();
  ASSERT_GT(engine->MaxStage, 0);
  // Stages count from 0, so with a MaxStage of 10 the last is 9. The first visit to the level only
  // serves to read MaxStage; the second starts a fresh engine on this stage, which is why the
  // engine is looked up again.
  tw->system<th::Prefs>().setInt(game::keys::kStage, engine->MaxStage - 1);
  throughLoading(game::scenes::kFirstLevel - game::scenes::kLevelOffset);
  engine = tw->find(game::GameEngine::kObjectName)->getComponent<game::GameEngine>();
  ASSERT_EQ(engine->Stage, engine->MaxStage - 1);
  engine->FinishStage();
  engine->LoadNextLevel();
  tw.realSeconds(2);
  ASSERT_EQ(activeScene(), game::scenes::kEnding);
  EXPECT_EQ(tw->system<th::SceneManager>().sceneName(game::scenes::kEnding), game::scenes::kEndingName);

  th::GameObject* button = tw->find(ending::kMenuButton);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->getComponent<th::Button>()->press());
  tw.realSeconds(2);
  EXPECT_EQ(activeScene(), game::scenes::kMenu);
  // The value left behind shows that the button returned by way of Loading, not by opening the
  // menu directly.
  EXPECT_EQ(tw->system<th::Prefs>().getInt(game::keys::kLoadLevel), game::scenes::kMenu - game::scenes::kLevelOffset);
}

TEST_F(TitleScenes, TheEndingSpeaksTheDevicesLanguage) {
  tw->system<th::Platform>().setLanguage(th::SystemLanguage::German);
  // No offset is subtracted here, so the scene opened lies kLevelOffset past the first level. The
  // language is set beforehand because the labels are filled when that scene opens.
  throughLoading(game::scenes::kFirstLevel);
  tw.realSeconds(1);
  const game::Lang german(*tw, "", "German", false);
  for (const char* id : {ending::kTitle, ending::kClosingLine, ending::kMadeBy, ending::kThanks, "ui_main_menu"}) {
    // Without this check an untranslated id could match an equally empty label and pass.
    EXPECT_FALSE(german.getString(id).empty()) << id;
    EXPECT_EQ(labelText(id), german.getString(id)) << id;
  }
}

TEST_F(TitleScenes, TheMenuFigureWatchesTheCrowAndTheRainCapTrembles) {
  th::GameObject* figure = tw->find(scenery::kMenuFigure);
  th::GameObject* crow = tw->find(game::YavenMenuIK::kCrowName);
  ASSERT_NE(figure, nullptr);
  ASSERT_NE(crow, nullptr);
  EXPECT_EQ(figure->getComponent<game::YavenMenuIK>()->lookObj.get(), crow);

  auto* cap = tw->find(scenery::kRainCap)->getComponent<th::HingeJoint>();
  // Each rate runs for one second, about 15 steps of 0.067 s at the slowest and 144 of 0.007 s at
  // the fastest.
  for (const float fps : {15.0f, 30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    const th::Vector3 crowAt = crow->transform().position();
    float lowest = 0, highest = -90;
    const double end = tw->time().unscaledTime + 1;
    while (tw->time().unscaledTime < end) {
      tw.frames(1, 1 / fps);
      lowest = std::min(lowest, cap->angle());
      highest = std::max(highest, cap->angle());
    }
    EXPECT_GT(highest - lowest, 3) << "the cap lifts and falls as the motor flickers";
    EXPECT_GE(lowest, -scenery::kRainCapOpen - 1) << "the hinge's limit holds at large steps";
    EXPECT_GT((crow->transform().position() - crowAt).magnitude(), 2) << "the crow flies";
  }
  // The head turns from where the body faces towards the crow.
  const auto* animator = figure->getComponent<th::Animator>();
  // Dot products of unit directions are cosines. If the body faced square to the crow its value
  // would be 0, and the head would have to exceed 0.1, a turn of roughly 6 degrees.
  const th::Vector3 toCrow = (crow->transform().position() - animator->joint(th::Animator::Head)).normalized();
  EXPECT_GT(th::Vector3::dot(animator->headForward(), toCrow),
            th::Vector3::dot(figure->transform().forward(), toCrow) + 0.1f);
}

template <class Panel>
void expectPushedOperationOpensItsScene(th::testing::TestWorld& tw, const char* type) {
  // A failed ASSERT leaves only this helper, so the caller still tries its next operation.
  SCOPED_TRACE(type);
  tw.host().sendReply("ClientIdeMessage", std::string(game::ClientIdeMessage::kCallAcceptOperate), type);
  tw.frames(2);
  Panel* panel = game::UIManager::instance(*tw).GetPanel<Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->gameObject().activeInHierarchy());
  EXPECT_NE(tw->findWithTag(Panel::kSceneTag), nullptr) << "the scene's root";
  EXPECT_EQ(tw->time().timeScale, 0) << "the panel stops the game";
  game::UIManager::instance(*tw).HidePanel<Panel>();
  tw.frames(1);
  EXPECT_EQ(tw->findWithTag(Panel::kSceneTag), nullptr) << "closing the panel ends its scene";
  // Time has to run again before the next operation, or its check for a stopped game would pass on
  // the leftover 0.
  EXPECT_EQ(tw->time().timeScale, 1);
}

TEST_F(TitleScenes, TheHostsPushedOperationsOpenTheLuckyBagScenes) {
  expectPushedOperationOpensItsScene<game::FDPanel>(tw, "Random props");
  expectPushedOperationOpensItsScene<game::FDYPanel>(tw, "Lucky bag rain");
}

}  // namespace
}  // namespace content
