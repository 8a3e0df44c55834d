/*
 * Checks the life of a panel: it is registered when shown, initialised on its first frame, popped
 * in on real time, and removed once a fade-out on game time has ended. A small counting panel
 * built from a template stands for any panel, so its Init runs, alpha, scale and insets can be
 * read directly. The later tests cover button animations and the scene controllers that open the
 * first panel of a scene. Because the two fades use different clocks, many tests switch timeScale,
 * and it must be above 0 for a panel to disappear.
 */
#include "engine/math/Mathf.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectBox.h"
#include "game/shell/ButtonAnime.h"
#include "game/shell/LuckyBagPanels.h"
#include "game/shell/MainPanel.h"
#include "game/shell/ProgressPanels.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/SceneControllers.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shelltest::ShellFixture;

/// Counts Init runs.
class CountingPanel : public th::Behaviour<CountingPanel, game::BasePanel> {
public:
  // Must match the template path "UI/CountingPanel" that the fixture registers, since ShowPanel
  // gets no other hint of what to build.
  static constexpr std::string_view kPanelName = "CountingPanel";
  int inits = 0;
  void Init() override { ++inits; }
};

class PanelFramework : public ShellFixture {
protected:
  PanelFramework() {
    // The tree is root, Mask, Form, so the root's first child is not the form. A later test covers
    // the layout where it is.
    world->system<th::Templates>().add("UI/CountingPanel", [](th::World& w, th::GameObject& root) {
      root.addComponent<th::RectBox>();
      auto& mask = w.createObject("Mask", &root.transform());
      mask.addComponent<th::RectBox>();
      auto& form = w.createObject("Form", &mask.transform());
      auto& box = form.addComponent<th::RectBox>();
      // Stretched over the whole parent, the form has offsets that read directly as insets from
      // its edges, which the channel test relies on.
      box.setAnchors({0, 0}, {1, 1});
      root.addComponent<CountingPanel>().formTransForm = box;
    });
  }
  CountingPanel* show() { return ui().ShowPanel<CountingPanel>(); }
};

TEST_F(PanelFramework, ShowingARegisteredPanelReturnsItWithoutInitAgain) {
  CountingPanel* first = show();
  ASSERT_NE(first, nullptr);
  world.frames(2);
  // Init runs on the first frame and not inside ShowPanel, so frames must pass before it is
  // counted.
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(show(), first);
  world.frames(2);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(ui().registeredCount(), 1u);
}

TEST_F(PanelFramework, ShowingDuringFadeOutReturnsTheFadingPanelUntilItEnds) {
  CountingPanel* panel = show();
  // This reference turns empty when the panel is destroyed; the raw pointer would keep its old
  // value and must not be followed after that.
  const th::Ref<CountingPanel> fading(*panel);
  world.frames(2);
  ui().HidePanel<CountingPanel>();
  world.realSeconds(0.2);
  // Showing the panel again does not cancel the fade: the caller gets the same panel, which is
  // still removed a moment later.
  EXPECT_EQ(show(), panel);
  world.realSeconds(1.0);
  EXPECT_EQ(ui().GetPanel<CountingPanel>(), nullptr);
  EXPECT_FALSE(fading) << "destroyed at the end of its fade-out";
  EXPECT_TRUE(world->log().contains("删除面板"));
  ui().HidePanel<CountingPanel>();  // not registered: nothing happens
  // A new panel: the freed one's address may come back, so its first frame tells them apart.
  CountingPanel* fresh = show();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->inits, 0);
}

TEST_F(PanelFramework, PopInCompletesWhilePausedAndFadeOutWaitsForTime) {
  world->time().timeScale = 0;
  CountingPanel* panel = show();
  // The pop-in ends within 0.6 real seconds although game time stands still, so a panel opened
  // during a pause becomes visible.
  world.realSeconds(0.6);
  EXPECT_FLOAT_EQ(panel->panelCanvasGroup->alpha(), 1.0f);
  EXPECT_NEAR(panel->formTransForm->transform().localScale().x, 1.0f, 1e-4f);
  ui().HidePanel<CountingPanel>();
  world.realSeconds(2.0);
  EXPECT_EQ(ui().GetPanel<CountingPanel>(), panel) << "the last fades follow game time";
  world->time().timeScale = 1;
  // Once game time runs again, 0.7 seconds are enough to finish the fade-out and drop the panel.
  world.realSeconds(0.7);
  EXPECT_EQ(ui().GetPanel<CountingPanel>(), nullptr);
}

TEST_F(PanelFramework, APanelWhoseFirstChildIsItsFormPopsInAsWell) {
  // Registering under the same name replaces the fixture's template, so show() now builds the
  // flatter tree.
  world->system<th::Templates>().add("UI/CountingPanel", [](th::World& w, th::GameObject& root) {
    root.addComponent<th::RectBox>();
    auto& box = w.createObject("Form", &root.transform()).addComponent<th::RectBox>();
    root.addComponent<CountingPanel>().formTransForm = box;
  });
  CountingPanel* panel = show();
  world.realSeconds(0.6);
  // Here the canvas group sits on the form itself, so fade and scaling run on one object and both
  // must still reach their end.
  ASSERT_EQ(&panel->canvasGroup->gameObject(), &panel->formTransForm->gameObject());
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(panel->panelCanvasGroup->alpha(), 1.0f);
  EXPECT_NEAR(panel->formTransForm->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(PanelFramework, ALateChannelReplyStillInsetsTheForm) {
  CountingPanel* panel = show();
  // The panel has already started without an answer, so the inset must be applied when the reply
  // comes in.
  world.frames(3);
  world.host().sendReply(shelltest::kReceiver, "callChannel", R"({"safeSize":44})");
  world.frames(1);
  EXPECT_EQ(panel->width, 44);
  EXPECT_EQ(panel->formTransForm->offsetMin().x, 44.0f);
  // The right edge moves inwards with a negative offset: a safe size of 44 gives +44 on the left
  // and -44 on the right.
  EXPECT_EQ(panel->formTransForm->offsetMax().x, -44.0f);
}

TEST_F(PanelFramework, ListedButtonsPopInFromNothingOnTheFirstFrameOnlyWhenAsked) {
  for (bool asked : {true, false}) {
    CountingPanel* panel = show();
    auto& a = world->createObject("A", &panel->transform());
    auto& b = world->createObject("B", &panel->transform());
    // The list and the flag are set before the first frame, because that is when the buttons are
    // shrunk to nothing.
    panel->buttons = {a, b};
    panel->OpenButtnAnime = asked;
    world->time().timeScale = 0;
    world.frames(1);
    const float startScale = asked ? 0.0f : 1.0f;
    EXPECT_NEAR(a.transform().localScale().x, startScale, 0.05f) << "asked " << asked;
    world.realSeconds(panel->fadeTime + 0.1);
    EXPECT_NEAR(a.transform().localScale().x, 1.0f, 1e-4f) << "asked " << asked;
    EXPECT_NEAR(b.transform().localScale().y, 1.0f, 1e-4f) << "asked " << asked;
    // Game time must run again for the fade-out to end. Otherwise the second round would get the
    // first round's panel back, with its first frame already behind it.
    world->time().timeScale = 1;
    ui().HidePanel<CountingPanel>();
    world.realSeconds(1.0);
  }
}

TEST_F(PanelFramework, PressFeedbackGrowsAndSettlesOnRealTimeAndTheVideoButtonSwingsBackAndForth) {
  world->time().timeScale = 0;
  auto& pressed = world->createObject("Pressed");
  // A starting scale of 2 shows that the growth multiplies the button's own scale and that letting
  // go returns to 2, not to 1.
  pressed.transform().setLocalScale({2, 2, 1});
  auto& feedback = pressed.addComponent<game::ButtonAnime>();
  world.frames(1);
  feedback.onPointerDown({});
  world.realSeconds(feedback.btnTime + 0.05);
  EXPECT_NEAR(pressed.transform().localScale().x, 2 * feedback.Rate, 1e-4f);
  feedback.onPointerExit({});
  world.realSeconds(feedback.btnTime + 0.05);
  EXPECT_NEAR(pressed.transform().localScale().x, 2.0f, 1e-4f);
  auto& video = world->createObject("Video").addComponent<game::AdBtnAnime>();
  world.frames(1);
  // deltaAngle turns 0 to 360 degrees into a signed angle, so a swing to 350 reads as -10.
  const auto swing = [&] { return th::mathf::deltaAngle(0, video.transform().localEulerAngles().z); };
  // Stops two frames short of the first turning point, where the angle is close to 20 degrees. One
  // more fadeTime brings it back to about 0, and half of another shows it moving out again.
  world.realSeconds(video.fadeTime - 2 * (1.0 / 60));
  EXPECT_NEAR(swing(), 20.0f, 1.5f);
  world.realSeconds(video.fadeTime);
  EXPECT_NEAR(swing(), 0.0f, 1.5f);
  world.realSeconds(video.fadeTime / 2);
  EXPECT_GT(swing(), 5.0f) << "the swing goes on";
}

TEST_F(PanelFramework, SceneControllersOpenTheirFirstPanelAndTellTheHostWhereThePlayerIs) {
  // Starting from a stopped clock shows that the menu controller sets the time scale back to 1.
  world->time().timeScale = 0;
  world->createObject("Menu").addComponent<game::MenuScene>();
  world.frames(1);
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_NE(ui().GetPanel<game::MainPanel>(), nullptr);
  EXPECT_EQ(calls("ADShowNative", "106"), 2) << "the controller's home moment, then the home panel's own";
  EXPECT_EQ(world.host().callsTo("onReqOperate"), (std::vector<th::HostCall>{{"onReqOperate", {"1"}}}));

  world.host().clearCalls();
  world->createObject("Stage").addComponent<game::GameScene>();
  // The two waits enclose the delay: 0.1 seconds before it nothing has been sent, 0.1 seconds
  // after it the message is there once.
  world.gameSeconds(game::GameScene::kDelay - 0.1);
  EXPECT_EQ(world.host().count("onReqOperate"), 0) << "a second into the level, not before";
  world.gameSeconds(0.2);
  EXPECT_EQ(world.host().callsTo("onReqOperate"), (std::vector<th::HostCall>{{"onReqOperate", {"2"}}}));

  // The start and lucky bag controllers open their panels even with game time stopped.
  world->time().timeScale = 0;
  world->createObject("Start").addComponent<game::StartScene>();
  world->createObject("LuckyBag").addComponent<game::FDScene>();
  world.frames(1);
  EXPECT_NE(ui().GetPanel<game::StartPanel>(), nullptr);
  EXPECT_NE(ui().GetPanel<game::FDPanel>(), nullptr);
}

}  // namespace
