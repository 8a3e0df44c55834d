/*
 * Checks the privacy policy view, the policy button, the start scene and the stored consent in a
 * test world whose host records the calls made to it. The first two tests work as a round trip:
 * the game side asks the host, the test delivers an answer, and the visible state is compared.
 * Answers reach the view as a message to the receiver object and reach the button as a host reply
 * followed by a frame. The later tests load scenes and watch the build index, since consent shows
 * its effect as a move from scene 0 to scene 1.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/services/JPPDetails.h"
#include "game/publisher/services/JPrivacyPolicy.h"
#include "game/publisher/services/PolicyManager.h"
#include "tests/game/publisher/services/PublisherFixture.h"

namespace game {
namespace {

using PrivacyTest = testing::PublisherFixture;

TEST_F(PrivacyTest, MinusOneStillOpensThePolicyViewWithItsOldTextAtTheTop) {
  th::GameObject& root = w->createObject("Policy");
  auto& details = root.addComponent<JPPDetails>();
  th::GameObject& view = w->createObject("View", &root.transform());
  view.setActive(false);
  view.addComponent<th::RectBox>().setSizeDelta({100, 100});
  details.View = view;
  // The text is 400 high in a view of 100, which leaves 300 to scroll, so the bottom (0) and the
  // top (1) are different positions.
  th::GameObject& content = w->createObject("Text", &view.transform());
  content.addComponent<th::RectBox>().setSizeDelta({100, 400});
  details.contetText = content.addComponent<th::Text>();
  details.contetText->text = "old policy";
  details.scrollView = view.addComponent<th::ScrollRect>();
  details.scrollView->content = *content.getComponent<th::RectBox>();
  // Starts at the bottom, so the 1.0 expected later proves that opening the view moved it.
  details.scrollView->setVerticalNormalizedPosition(0);

  details.show();
  ASSERT_EQ(host->callsTo("YinSiZhengCeVal").size(), 1u);
  EXPECT_EQ(host->callsTo("YinSiZhengCeVal")[0].args, std::vector<std::string>{""});
  // Showing asks the host first; the view stays closed until an answer arrives.
  EXPECT_FALSE(view.activeSelf());
  receiverObject->sendMessage(ClientIdeMessage::kCallYSVal, std::string("-1"));
  EXPECT_TRUE(view.activeSelf());
  EXPECT_EQ(details.contetText->text, "old policy");
  EXPECT_FLOAT_EQ(details.scrollView->normalizedPosition().y, 1.0f);

  // The second round uses the same object, so a finished round must not block a new request. This
  // answer is text rather than -1 and replaces the old policy.
  details.hide();
  details.show();
  receiverObject->sendMessage(ClientIdeMessage::kCallYSVal, std::string("new policy"));
  EXPECT_TRUE(view.activeSelf());
  EXPECT_EQ(details.contetText->text, "new policy");
}

TEST_F(PrivacyTest, PolicyButtonAsksTheHostEachTimeItIsShownAndMinusOneHidesIt) {
  th::GameObject& button = w->createObject("Button");
  w->createObject("Label", &button.transform()).addComponent<th::Text>();
  PolicyManager::setUp(button);
  EXPECT_EQ(button.name(), "QV_PolicyManager");
  EXPECT_EQ(button.getComponentInChildren<th::Text>()->text, "隐私政策");
  // The host gets the object name, the method to call back and a value. The replies below are
  // addressed with the same first two, so setUp has to rename the button before it asks.
  const std::vector<std::string> args{"QV_PolicyManager", "setPolicy", "1"};
  ASSERT_EQ(host->count("SetPolicy"), 1);
  EXPECT_EQ(host->callsTo("SetPolicy")[0].args, args);

  button.getComponent<PolicyManager>()->onPointerDown({});
  EXPECT_EQ(host->count("Policy"), 1);
  host->sendReply("QV_PolicyManager", "setPolicy", "1");
  w.frames(1);
  EXPECT_TRUE(button.activeSelf());
  host->sendReply("QV_PolicyManager", "setPolicy", "-1");
  w.frames(1);
  EXPECT_FALSE(button.activeSelf());
  EXPECT_TRUE(w->log().contains("隐藏QV_PolicyManager"));

  host->lackMethod("SetPolicy");
  // The -1 reply left the button inactive, so this is a real switch to active. It makes the button
  // ask again, which is what brings the missing host method into the log.
  button.setActive(true);
  EXPECT_TRUE(w->log().contains("接口：SetPolicy(String GameObjectName,String Method,String CallbackValue)没有实现"));
}

/// The real start scene, as the game runs it.
class StartSceneTest : public ::testing::TestWithParam<bool> {
 protected:
  StartSceneTest() { content::registerContent(*w); }
  int position() { return w->system<th::SceneManager>().activeScene().buildIndex; }
  th::testing::TestWorld w;
};

TEST_P(StartSceneTest, ReachesTheLaunchLoaderOnTheFirstFrameConsentOrNot) {
  // The true case stores the consent before the scene loads; the false case leaves the store
  // without it. Both must end in scene 1.
  if (GetParam()) w->system<th::Prefs>().setString(keys::kAgreePrivacyPolicy, JPrivacyPolicy::kAgreed);
  w->system<th::SceneManager>().loadScene(0);
  w.frames(1);
  ASSERT_EQ(position(), 0);
  // After the first frame scene 0 is still active; the move to scene 1 shows after the second.
  w.frames(1);
  EXPECT_EQ(position(), 1);
}

INSTANTIATE_TEST_SUITE_P(Consent, StartSceneTest, ::testing::Bool());

TEST(StartSceneObjectsTest, PublisherObjectsSurviveSceneLoadsOneOfEach) {
  th::testing::TestWorld w;
  content::registerContent(*w);
  auto& scenes = w->system<th::SceneManager>();
  scenes.loadScene(0);
  w.frames(3);
  // By now the game has moved on to scene 1, so this enters the start scene again while the
  // objects kept from the first visit are still alive. A second copy of one of them would make its
  // count 2.
  scenes.loadScene(0);
  w.frames(3);
  EXPECT_EQ(scenes.activeScene().buildIndex, 1);
  for (const char* name : {"QV_ADManager", "ClientIdeMessage", "QV_Canvas", "QV_BGM Manager", "QV_PausePanelManager"}) {
    int found = 0;
    for (th::GameObject* object : w->allObjects()) found += object->name() == name ? 1 : 0;
    EXPECT_EQ(found, 1) << name;
  }
  EXPECT_EQ(w->find("PrivacyCanvas"), nullptr);
  EXPECT_EQ(w.host().count("onReady"), 1);
}

TEST(ConsentTest, AcceptingStoresTheConsentAndOpensTheGame) {
  th::testing::TestWorld w;
  auto& scenes = w->system<th::SceneManager>();
  scenes.addScene("Start", [](th::World&) {});
  // Added second, so it takes build index 1, the one the last check expects.
  scenes.addScene("Launch", [](th::World&) {});
  w.frames(1);
  // Kept inactive so only the acceptance, not the first frame, opens the game.
  th::GameObject& canvas = w->createObject("PrivacyCanvas");
  canvas.setActive(false);
  canvas.addComponent<JPrivacyPolicy>().onEnter();
  w.frames(1);
  // The stored word is spelled out instead of taken from the constant, so changing the saved form
  // fails here.
  EXPECT_EQ(w->system<th::Prefs>().getString(keys::kAgreePrivacyPolicy), "Agreed");
  EXPECT_EQ(scenes.activeScene().buildIndex, 1);
}

}  // namespace
}  // namespace game
