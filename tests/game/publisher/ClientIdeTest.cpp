/*
 * Checks the bridge between game code and the host platform in both directions. Outgoing requests
 * go through ClientIdeSystem::Control, which logs them, sends one string to the host and leaves
 * any completion with the ClientIdeMessage receiver. Answers arrive as messages to that receiver,
 * which fires the waiting completion: one slot each for video, text and path list, and a first-in,
 * first-out queue for channel requests. Apart from ClientCell, the calls need a living receiver in
 * the world, which the fixture provides.
 */
#include <gtest/gtest.h>

#include "game/publisher/ClientIdeSystem.h"
#include "tests/game/publisher/PublisherFixture.h"

namespace game::testing {
namespace {

using th::HostCall;

class ClientIdeTest : public PublisherFixture, public ::testing::Test {};

// Whatever the overload, the host sees one method with one string: a missing argument becomes an
// empty string and the number 3 becomes "3". CallForm::Test puts Test in front of the method name,
// and CallForm::Live leaves it as it is. Empty completions are accepted and do not change what is
// sent.
TEST_F(ClientIdeTest, EveryFormEndsInOneHostCallWithOneString) {
  struct Case {
    void (*call)(th::World&);
    HostCall sent;
  };
  const Case cases[] = {
      {[](th::World& w) { ClientIdeSystem::Control(w, "onLogout"); }, {"onLogout", {""}}},
      {[](th::World& w) { ClientIdeSystem::Control(w, "ADShowNative", "101"); }, {"ADShowNative", {"101"}}},
      {[](th::World& w) { ClientIdeSystem::Control(w, "onReqOperate", 3); }, {"onReqOperate", {"3"}}},
      {[](th::World& w) { ClientIdeSystem::Control(w, "ADInterstitial", CallForm::Test); },
       {"TestADInterstitial", {""}}},
      {[](th::World& w) { ClientIdeSystem::Control(w, "ADShowNative", "103", CallForm::Test); },
       {"TestADShowNative", {"103"}}},
      {[](th::World& w) { ClientIdeSystem::Control(w, "ADShowNative", "103", CallForm::Live); },
       {"ADShowNative", {"103"}}},
      {[](th::World& w) { ClientIdeSystem::Control(w, "ADShowVideo", "coins", CallForm::Test, VideoCompletion{}); },
       {"TestADShowVideo", {"coins"}}},
      {[](th::World& w) { ClientIdeSystem::Control(w, "YinSiZhengCeVal", TextCompletion{}); },
       {"YinSiZhengCeVal", {""}}},
      {[](th::World& w) { ClientIdeSystem::Control(w, "onAbPath", PathListCompletion{}); }, {"onAbPath", {""}}},
      {[](th::World& w) { ClientIdeSystem::Control(w, "onChannelInfo", "x", ChannelCompletion{}); },
       {"onChannelInfo", {"x"}}},
  };
  for (const Case& c : cases) {
    host().clearCalls();
    c.call(*tw);
    EXPECT_EQ(host().calls(), std::vector<HostCall>{c.sent}) << c.sent.method;
  }
}

// The colour tells a plain call from one with a completion. For YinSiZhengCeVal the log shows a
// description as the parameter, although the host itself receives an empty string.
TEST_F(ClientIdeTest, CallsLogTheirRichTextLines) {
  ClientIdeSystem::Control(*tw, "ADShowNative", "101");
  EXPECT_TRUE(tw->log().contains("<color=#005aff> ============== Cell: ADShowNative , parame: 101 ============ </color>"));
  ClientIdeSystem::Control(*tw, "YinSiZhengCeVal", TextCompletion{});
  EXPECT_TRUE(
      tw->log().contains("<color=#fbff00> ============== Cell: YinSiZhengCeVal , parame: 隐私政策内容 ============ </color>"));
  ClientIdeSystem::Control(*tw, "onChannelInfo", ChannelCompletion{});
  EXPECT_TRUE(tw->log().contains("<color=#fbff00> ============== Cell: onChannelInfo , parame:  ============ </color>"));
}

// Called directly, the exception reaches the caller. Thrown from a component's update, it is
// caught and logged by the engine.
TEST_F(ClientIdeTest, AMissingMethodRisesToTheCallingComponentWhereTheEngineLogsIt) {
  host().lackMethod("onVibrateShort");
  EXPECT_THROW(ClientIdeSystem::Control(*tw, "onVibrateShort"), th::HostMethodMissing);

  struct Shaker : th::Behaviour<Shaker> {
    int updates = 0;
    void update() override {
      // Counted before the call that throws, so two updates in two frames prove that the component
      // keeps running after the first exception.
      ++updates;
      ClientIdeSystem::Control(world(), "onVibrateShort");
    }
  };
  auto& shaker = tw->createObject("Shaker").addComponent<Shaker>();
  tw.frames(2);
  EXPECT_EQ(shaker.updates, 2);
  EXPECT_EQ(tw->log().count("host method missing: onVibrateShort"), 2);
  EXPECT_TRUE(tw->log().contains("Shaker"));
}

// Control fails before anything reaches the host, so the record stays empty. ClientCell does not
// need the receiver and still gets through.
TEST_F(ClientIdeTest, WithoutAReceiverEveryFormButClientCellFails) {
  tw->destroy(receiver->gameObject());
  EXPECT_ANY_THROW(ClientIdeSystem::Control(*tw, "onLogout"));
  EXPECT_TRUE(host().calls().empty());
  ClientIdeSystem::ClientCell(*tw, "onLogout", "");
  EXPECT_EQ(host().calls(), (std::vector<HostCall>{{"onLogout", {""}}}));
}

TEST_F(ClientIdeTest, TheReceiverTellsTheHostItIsReadyAndKeepsTheFirstInstance) {
  // The fixture's world already has a receiver, so a new world is needed to watch the first one
  // arrive. A second receiver removes its own object without sending onReady again.
  th::testing::TestWorld fresh;
  fresh->createObject("Receiver").addComponent<ClientIdeMessage>();
  EXPECT_EQ(fresh.host().calls(), (std::vector<HostCall>{{"onReady", {""}}}));
  EXPECT_TRUE(fresh->log().contains("赋值自身instance"));
  auto& second = fresh->createObject("Receiver2").addComponent<ClientIdeMessage>();
  EXPECT_FALSE(second.gameObject().alive());
  EXPECT_TRUE(fresh->log().contains("销毁自身"));
  EXPECT_EQ(fresh.host().count("onReady"), 1);
}

// There is one slot for video answers, so asking for stamina replaces the waiting coins request,
// which then never gets an answer. An empty callMsg leaves the slot waiting, while a filled one
// answers true and clears it, which is why the repeated "done" does nothing.
TEST_F(ClientIdeTest, OneVideoAnswerPendsAndAnEmptySuccessKeepsItWaiting) {
  std::vector<std::string> answers;
  // The tag is captured by value because the completion runs after record has returned; answers
  // outlives every completion and can be held by reference.
  auto record = [&](const char* tag) {
    return VideoCompletion([&answers, tag](bool ok) { answers.push_back(std::string(tag) + (ok ? "+" : "-")); });
  };
  ClientIdeSystem::Control(*tw, "ADShowVideo", "coins", record("coins"));
  reply("callMsg", "");
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(receiver->videoPending());
  ClientIdeSystem::Control(*tw, "ADShowVideo", "stamina", record("stamina"));
  reply("callMsg", "done");
  reply("callMsg", "done");
  EXPECT_EQ(answers, (std::vector<std::string>{"stamina+"}));

  // The Test name of the video method keeps its completion as well. callFail answers false and
  // logs the host's reason.
  ClientIdeSystem::Control(*tw, "TestADShowVideo", "lottery", record("lottery"));
  reply("callFail", "no fill");
  EXPECT_EQ(answers, (std::vector<std::string>{"stamina+", "lottery-"}));
  EXPECT_TRUE(tw->log().contains("err：no fill"));

  ClientIdeSystem::Control(*tw, "ADShowNative", "101", record("native"));
  reply("callMsg", "done");
  EXPECT_EQ(answers.size(), 2u) << "only video requests keep their completion";
}

// Unlike a video answer, an empty text reply counts: it fires the completion with an empty string
// and uses it up, so the later "policy" reaches nobody. The path list slot likewise gives only the
// first reply.
TEST_F(ClientIdeTest, TextAndPathListSlotsAnswerOnce) {
  std::vector<std::string> texts;
  ClientIdeSystem::Control(*tw, "YinSiZhengCeVal", TextCompletion([&](const std::string& t) { texts.push_back(t); }));
  reply("callYSVal", "");
  reply("callYSVal", "policy");
  EXPECT_EQ(texts, (std::vector<std::string>{""}));
  EXPECT_TRUE(tw->log().contains("没有接收到参数"));

  ClientIdeSystem::Control(*tw, "onAbPath", PathListCompletion([&](const PathList& p) { texts.push_back(p.paths); }));
  reply("callAbPath", "a;b");
  reply("callAbPath", "c");
  EXPECT_EQ(texts, (std::vector<std::string>{"", "a;b"}));
}

// Adds a request helper that stores each answer, so a test can tell how many requests were
// answered and with what values.
class ChannelTest : public ClientIdeTest {
protected:
  void request() {
    ClientIdeSystem::Control(*tw, "onChannelInfo", ChannelCompletion([this](const ChannelObj& c) {
                               answers.push_back(c);
                             }));
  }
  std::vector<ChannelObj> answers;
};

// Three requests and two replies: vivo goes to the first, oppo to the second, and one request is
// left waiting.
TEST_F(ChannelTest, RepliesAnswerRequestsInOrderOneEach) {
  for (int i = 0; i < 3; ++i) request();
  reply("callChannel", R"({"channelName":"vivo"})");
  reply("callChannel", R"({"channelName":"oppo"})");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].initChannel, Channel::vivo);
  EXPECT_EQ(answers[1].initChannel, Channel::oppo);
  EXPECT_EQ(receiver->channelRequestsWaiting(), 1u);
}

// An empty reply still answers, but does not reset the fields, so showExit keeps the value it had
// beforehand.
TEST_F(ChannelTest, AnEmptyReplyAnswersWithTheCurrentValues) {
  receiver->showExit = true;  // scene value
  request();
  reply("callChannel", "");
  ASSERT_EQ(answers.size(), 1u);
  ChannelObj expected;
  expected.showExit = true;
  EXPECT_EQ(answers[0], expected);
  EXPECT_TRUE(tw->log().contains("使用默认参数"));
}

// A reply replaces the whole set of values. The old mail, size and moreGames are not in the first
// reply, so they must go back to what a default ChannelObj holds and not stay behind.
TEST_F(ChannelTest, AReplySetsEveryAbsentKeyToItsDefault) {
  receiver->mail = "old@example.com";
  receiver->safeSize = 40;
  receiver->moreGames = true;
  request();
  reply("callChannel", R"({"channelName":"oppo","showExit":true})");
  ASSERT_EQ(answers.size(), 1u);
  ChannelObj expected;
  expected.initChannel = Channel::oppo;
  expected.showExit = true;
  EXPECT_EQ(answers[0], expected);

  request();
  reply("callChannel", R"({"channelName":"huawei_o_rpk","mail":"a@b.c","moreGames":true,"ysclBtn":true,
      "showMail":true,"showAdIcon":true,"showExit":true,"showLogout":true,"platform":"Ohter",
      "showSideCard":true,"safeSize":64})");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], ChannelObj(Channel::huawei_o_rpk, Platform::Ohter, "a@b.c", true, true, true, true, true,
                                   true, true, 64));
}

// Keys are applied one at a time, and the first bad one stops the rest while earlier ones stay. In
// the first case channel and mail are set, "yes" is not a boolean, and showExit is never reached.
// "Vivo" fails on its capital letter before mail is read, 1.5 is not a whole number, and broken
// JSON or an array changes nothing.
TEST_F(ChannelTest, ABadKeyStopsTheReplyThereAndAnswersNobody) {
  struct Case {
    const char* reply;
    Channel channel;
    std::string mail;
  };
  const Case cases[] = {
      {R"({"channelName":"vivo","mail":"m","showMail":"yes","showExit":true})", Channel::vivo, "m"},
      {R"({"channelName":"Vivo","mail":"m"})", Channel::Null, ""},
      {R"({"channelName":"oppo","mail":"m","platform":"Linux"})", Channel::oppo, "m"},
      {R"({"channelName":"oppo","safeSize":1.5})", Channel::oppo, ""},
      {R"({"channelName": oppo)", Channel::Null, ""},
      {R"([1, 2])", Channel::Null, ""},
  };
  // One request serves all the cases, because a failed reply must leave it in the queue; the final
  // empty object is valid and answers it.
  request();
  for (const Case& c : cases) {
    // Replies write straight into the receiver's fields, so they are reset to keep one case's
    // values out of the next.
    receiver->initChannel = Channel::Null;
    receiver->mail.clear();
    receiver->showExit = false;
    tw->log().clear();
    reply("callChannel", c.reply);
    EXPECT_TRUE(answers.empty()) << c.reply;
    EXPECT_EQ(receiver->initChannel, c.channel) << c.reply;
    EXPECT_EQ(receiver->mail, c.mail) << c.reply;
    EXPECT_FALSE(receiver->showExit) << c.reply << ": keys after the bad one stay";
    EXPECT_TRUE(tw->log().contains("callChannel")) << c.reply;
  }
  reply("callChannel", "{}");
  EXPECT_EQ(answers.size(), 1u) << "the request still waits for a good reply";
}

// A bad size is milder than a bad key: it is logged and becomes 0, not the earlier 40, and the
// request is still answered. The limit is inclusive, as 1000 passes and 1001 does not. 5000000000
// does not fit in 32 bits and would wrap to 705032704, so the check has to come before any
// narrowing.
TEST_F(ChannelTest, AnOutOfRangeSafeSizeIsDroppedWithALogAndTheReplyStillAnswers) {
  for (const char* value : {"5000000000", "18446744073709551615", "-100000", "-1", "705032704", "1001"}) {
    SCOPED_TRACE(value);
    receiver->safeSize = 40;
    tw->log().clear();
    request();
    reply("callChannel", std::string(R"({"channelName":"oppo","safeSize":)") + value + "}");
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().initChannel, Channel::oppo);
    EXPECT_EQ(answers.back().safeSize, 0);
    EXPECT_TRUE(tw->log().contains(std::string("\"safeSize\" ") + value + " is outside"));
  }
  request();
  reply("callChannel", R"({"safeSize":1000})");
  EXPECT_EQ(answers.back().safeSize, 1000);
}

// This reply has no completion waiting for it; the receiver passes its text on as a world event,
// and a listener has to subscribe before the reply comes in.
TEST_F(ClientIdeTest, PassedOnRepliesRaiseWorldEvents) {
  std::vector<std::string> seen;
  th::GameObject& listener = tw->createObject("Listener");
  tw->events().subscribe(ClientIdeMessage::kCallAcceptOperate, listener,
                         [&](const th::MessageArg& a) { seen.push_back(a.text()); });
  reply("callAcceptOperate", "Lucky bag rain");
  EXPECT_EQ(seen, (std::vector<std::string>{"Lucky bag rain"}));
}

}  // namespace
}  // namespace game::testing
