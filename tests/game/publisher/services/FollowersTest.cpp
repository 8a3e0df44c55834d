/*
 * Checks components that show, hide, move or label interface objects in answer to the host. The
 * usual path is to build the objects, run a frame so the components start, post a host reply to
 * the receiver, run another frame to deliver it, and then read active states, offsets or text. The
 * mail and more-games components are addressed by their own object names instead, and the inset
 * and video icon functions are called directly. Calls in the other direction are read from the
 * recording host.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectBox.h"
#include "game/publisher/services/AdShowIcon.h"
#include "game/publisher/services/AdShowNotBtnView.h"
#include "game/publisher/services/AdShowView.h"
#include "game/publisher/services/AdaptScreen.h"
#include "game/publisher/services/EmailManager.h"
#include "game/publisher/services/JADMask.h"
#include "game/publisher/services/JOperateFunction.h"
#include "game/publisher/services/MoreGameManager.h"
#include "game/publisher/services/PlayVideoIcon.h"
#include "tests/game/publisher/services/PublisherFixture.h"

namespace game {
namespace {

class FollowersTest : public testing::PublisherFixture {
 protected:
  // Posting only queues the reply; the frame delivers it, so a test can check the result right
  // after this returns.
  void answerChannel(const std::string& json) {
    host->sendReply(kReceiverName, std::string(ClientIdeMessage::kCallChannel), json);
    w.frames(1);
  }
  th::Button& button(const char* name) { return w->createObject(name).addComponent<th::Button>(); }
};

// Follows one channel answer through the bar: the flags for more games and logout are false and
// hide their buttons, and showExit decides what the exit button does. With it true, a press opens
// the confirm panel and requests placement 101; confirming closes the panel and requests 106. With
// it false, the press calls ADShowQuit at once.
TEST_F(FollowersTest, ButtonBarFollowsTheChannelAndConfirmsExitOnlyWhenAsked) {
  auto& bar = w->createObject("AdShowView").addComponent<AdShowView>();
  bar.privacyButton = button("Privacy");
  bar.moreGamesButton = button("More");
  bar.logoutButton = button("Logout");
  bar.exitButton = button("Exit");
  bar.exitConfirm = w->createObject("ExitConfirm");
  bar.exitConfirm->setActive(false);
  w.frames(1);
  // The bar asks for the channel once by itself when it starts, before an answer exists.
  EXPECT_EQ(host->count("onChannelInfo"), 1);
  answerChannel(R"({"ysclBtn":true,"showLogout":false,"moreGames":false,"showExit":true})");
  EXPECT_TRUE(bar.privacyButton->gameObject().activeSelf());
  EXPECT_FALSE(bar.moreGamesButton->gameObject().activeSelf());
  EXPECT_FALSE(bar.logoutButton->gameObject().activeSelf());

  ASSERT_TRUE(bar.exitButton->press());
  EXPECT_TRUE(bar.exitConfirm->activeSelf());
  EXPECT_EQ(host->count("ADShowQuit"), 0);
  // Takes the latest call, because the same host method serves both placements and only the
  // argument tells them apart.
  EXPECT_EQ(host->callsTo("ADShowNative").back().args, std::vector<std::string>{"101"});
  bar.ExitAndLogOff();
  EXPECT_FALSE(bar.exitConfirm->activeSelf());
  EXPECT_EQ(host->callsTo("ADShowNative").back().args, std::vector<std::string>{"106"});

  // Set directly instead of through another channel answer; the press reads the flag at that
  // moment.
  bar.showExit = false;
  ASSERT_TRUE(bar.exitButton->press());
  EXPECT_EQ(host->count("ADShowQuit"), 1);
  ASSERT_TRUE(bar.privacyButton->press());
  EXPECT_EQ(host->count("YinSiZhengCe"), 1);
}

// The icon is inactive before its follower exists, so the search by tag has to include inactive
// objects. The first answer leaves showSideCard out and the second sets it to false, after which
// the card must be hidden.
TEST_F(FollowersTest, IconsAndSideCardsShowByTagEvenWhenHidden) {
  th::GameObject& icon = w->createObject("Icon");
  icon.setTag(std::string(AdShowIcon::kTag));
  icon.setActive(false);
  th::GameObject& card = w->createObject("Card");
  card.setTag(std::string(AdShowSideBar::kTag));
  w->createObject("IconFollower").addComponent<AdShowIcon>();
  w->createObject("CardFollower").addComponent<AdShowSideBar>();
  w.frames(1);
  answerChannel(R"({"showAdIcon":true})");
  answerChannel(R"({"showAdIcon":true,"showSideCard":false})");
  EXPECT_TRUE(icon.activeSelf());
  EXPECT_FALSE(card.activeSelf());
}

// A safe size of 30 moves both side edges inward in landscape, giving offsetMin.x = 30 and
// offsetMax.x = -30. In portrait it changes just the top offset, offsetMax.y = 30. The size is
// also kept in width or hight, depending on the orientation.
TEST_F(FollowersTest, SafeInsetFollowsTheOrientation) {
  struct Case {
    bool portrait;
    th::Vector2 offsetMin, offsetMax;
  };
  for (const Case& c : {Case{false, {30, 0}, {-30, 0}}, Case{true, {0, 0}, {0, 30}}}) {
    SCOPED_TRACE(c.portrait ? "portrait" : "landscape");
    th::GameObject& form = w->createObject("Form");
    auto& adapt = form.addComponent<AdaptScreen>();
    // Set before the frame and the answer, so the component has a box to move when the size
    // arrives.
    adapt.formTransForm = form.addComponent<th::RectBox>();
    adapt.IsPortrait = c.portrait;
    w.frames(1);
    answerChannel(R"({"safeSize":30})");
    EXPECT_EQ(adapt.formTransForm->offsetMin(), c.offsetMin);
    EXPECT_EQ(adapt.formTransForm->offsetMax(), c.offsetMax);
    EXPECT_EQ(c.portrait ? adapt.hight : adapt.width, 30);
  }
}

// Calls the inset function directly with sizes outside the usable range. An oversized inset stops
// at the full height in portrait and at half the width per side in landscape, where the two edges
// meet in the middle: a width of 1000 would give 500 and -500. A negative inset counts as zero.
TEST_F(FollowersTest, SafeInsetStaysInsideTheScreen) {
  th::GameObject& root = w->createObject("Canvas");
  auto& canvas = root.addComponent<th::Canvas>();
  root.addComponent<th::RectBox>();
  const th::ScreenInfo screen = canvas.screen();
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    th::GameObject& form = w->createObject("Form");
    form.transform().setParent(&root.transform());
    auto& box = form.addComponent<th::RectBox>();
    // Stretched from corner to corner, so the offsets are distances from the parent's edges.
    box.setAnchors({0, 0}, {1, 1});
    applySafeInset(box, portrait, 100000);
    const float span = static_cast<float>(portrait ? screen.height : screen.width);
    if (portrait) {
      EXPECT_FLOAT_EQ(box.offsetMax().y, span);
    } else {
      EXPECT_FLOAT_EQ(box.offsetMin().x, span / 2);
      EXPECT_FLOAT_EQ(box.offsetMax().x, -span / 2);
    }
    // Also shows that a new inset replaces the former one, since the offsets left by the oversized
    // call return to zero.
    applySafeInset(box, portrait, -50);
    EXPECT_EQ(box.offsetMin(), th::Vector2(0, 0));
    EXPECT_EQ(box.offsetMax(), th::Vector2(0, 0));
  }
}

// The label asks the host for the address in setUp and again when it is shown. The request passes
// the object's name and the method to call back, so the new name given by setUp must match the one
// the host replies to. A reply of "help" is set between the label's prefix and the mail domain,
// and "-1" hides the label.
TEST_F(FollowersTest, MailLabelAsksOnEachShowAndTakesTheDomainSetting) {
  th::GameObject& label = w->createObject("Mail");
  label.addComponent<th::Text>();
  // Makes the first request fail, which must end in a log line and leave the component usable.
  host->lackMethod("SetEmail");
  auto& mail = EmailManager::setUp(label);
  EXPECT_EQ(label.name(), "QV_EmailManager");
  EXPECT_TRUE(w->log().contains("接口：SetEmail()没有实现"));
  host->provideMethod("SetEmail");
  // Hiding and showing is what triggers the second request, now that the host has the method.
  label.setActive(false);
  label.setActive(true);
  const std::vector<std::string> args{"QV_EmailManager", "setEmail", mail.TestValue};
  EXPECT_EQ(host->callsTo("SetEmail").at(0).args, args);
  host->sendReply("QV_EmailManager", "setEmail", "help");
  w.frames(1);
  EXPECT_EQ(label.getComponent<th::Text>()->text, "客服邮箱：help" + std::string(kSupportMailDomain));
  mail.setEmail("-1");
  EXPECT_FALSE(label.activeSelf());
}

// Setting up asks the host whether to show the button, naming the object and its callback; a press
// makes a separate call, MoreGame. The answer "-1" hides the object, here sent straight to it, so
// no frame is needed.
TEST_F(FollowersTest, MoreGamesButtonAsksOnShowAndPressAndHidesOnMinusOne) {
  th::GameObject& object = w->createObject("More");
  auto& more = MoreGameManager::setUp(object);
  EXPECT_EQ(object.name(), "QV_MoreGameManager");
  const std::vector<std::string> args{"QV_MoreGameManager", "setMoreGame", "1"};
  EXPECT_EQ(host->callsTo("SetMoreGame").at(0).args, args);
  more.onPointerDown({});
  EXPECT_EQ(host->count("MoreGame"), 1);
  object.sendMessage("setMoreGame", std::string("-1"));
  EXPECT_FALSE(object.activeSelf());
}

// Three operations arrive in the same frame, yet just one child appears: the rain panel is the one
// that is opened, while random props ends in a log line. The child must be active although the
// object given as LBR was switched off.
TEST_F(FollowersTest, PushedOperationsOpenTheirPanelAndTheMaskHides) {
  auto& operate = w->createObject("Operate").addComponent<JOperateFunction>();
  th::GameObject& rain = w->createObject("LuckyBagRain");
  rain.setActive(false);
  operate.LBR = rain;
  auto& mask = w->createObject("Mask").addComponent<JADMask>();
  mask.View = w->createObject("MaskView");
  w.frames(1);
  EXPECT_FALSE(mask.View->activeSelf());
  // The mask hides its view at start, so it is turned on by hand to make the effect of the "0"
  // message visible.
  mask.View->setActive(true);

  for (const char* type : {"Lucky bag rain", "Random props", "Something else"})
    host->sendReply(kReceiverName, std::string(ClientIdeMessage::kCallAcceptOperate), type);
  host->sendReply(kReceiverName, std::string(ClientIdeMessage::kAbMask), "0");
  w.frames(1);
  ASSERT_EQ(operate.transform().children().size(), 1u);
  EXPECT_TRUE(operate.transform().children()[0]->gameObject().activeSelf());
  EXPECT_TRUE(w->log().contains("随机道具事件处理"));
  EXPECT_FALSE(mask.View->activeSelf());
}

// ShowVideoIcon is a static call that reaches the enabled managers in the world. The disabled one
// keeps its icon visible when the others are told to hide theirs.
TEST_F(FollowersTest, IconRequestAndVideoIconsOfEnabledInstances) {
  w->createObject("NotBtn").addComponent<AdShowNotBtnView>();
  // The icon is a child of the manager's object, so hiding it leaves the manager active and able
  // to answer the later call to show it.
  auto iconManager = [&](const char* name) -> PlayVideoIcon& {
    th::GameObject& o = w->createObject(name);
    w->createObject("Icon", &o.transform());
    return o.addComponent<PlayVideoIcon>();
  };
  PlayVideoIcon& listening = iconManager("A");
  PlayVideoIcon& disabled = iconManager("B");
  // Disabled before the first frame, so this manager never gets to run as an enabled one.
  disabled.setEnabled(false);
  w.frames(1);
  EXPECT_EQ(host->callsTo("showIconNavtive").at(0).args, std::vector<std::string>{"0_100"});
  PlayVideoIcon::ShowVideoIcon(*w, false);
  EXPECT_FALSE(listening.transform().children()[0]->gameObject().activeSelf());
  EXPECT_TRUE(disabled.transform().children()[0]->gameObject().activeSelf());
  PlayVideoIcon::ShowVideoIcon(*w, true);
  EXPECT_TRUE(listening.transform().children()[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
