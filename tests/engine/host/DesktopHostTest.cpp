/*
 * Drives the desktop host the way a game would. Calls go in by method name through HostBridge to
 * DesktopHost, and answers come back as named messages to a receiver object, where ReplyLog stores
 * them. Countdowns, toasts and pushes advance as the world is stepped, so tests call seconds()
 * between a request and its check. The fixture loads the default settings folder, so editing those
 * settings can change what these tests see.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostBridge.h"

namespace th {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Stands in for the game's receiver: keeps every reply it is sent.
class ReplyLog : public Behaviour<ReplyLog> {
public:
  struct Entry {
    std::string operation;
    std::string text;
  };
  std::vector<Entry> entries;
  // Accepts whatever name arrives, so an unexpected reply is recorded as well and shows up in the
  // entry counts.
  bool onMessage(std::string_view name, const MessageArg& arg) override {
    entries.push_back({std::string(name), arg.text()});
    return true;
  }
  int count(std::string_view operation) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const Entry& e) { return e.operation == operation; }));
  }
};

class DesktopHostTest : public ::testing::Test {
protected:
  // The sink is silenced before the host is built, so that its own log lines are not echoed. The
  // raw pointer is taken before the move and stays good, because moving a unique_ptr hands over
  // ownership without relocating the object.
  DesktopHostTest() {
    world.log().setSink([](const LogLine&) {});
    auto owned = std::make_unique<DesktopHost>(DesktopHost::defaultFolder(), world.log());
    host = owned.get();
    bridge = &world.addSystem<HostBridge>(std::move(owned));
    world.addSystem<DesktopHostClock>(*host);
    // The object takes its name from the settings, since that is the receiver the host is
    // configured to answer.
    receiver = &world.createObject(host->settings().receiver).addComponent<ReplyLog>();
  }
  // Steps whole frames until s seconds of unscaled time have passed. The small slack keeps a
  // rounding error from adding a frame: one second should take 60 steps, not 61.
  void seconds(double s) {
    const double end = world.time().unscaledTime + s - 1e-6;
    while (world.time().unscaledTime < end) world.step(kFrame);
  }

  // Declared first because the constructor fills the pointers below with things that live in this
  // world; they own nothing.
  World world;
  DesktopHost* host = nullptr;
  HostBridge* bridge = nullptr;
  ReplyLog* receiver = nullptr;
};

TEST_F(DesktopHostTest, RewardedVideoWatchedToTheEndAnswersCallMsgHeadless) {
  const double length = host->settings().videoSeconds;
  // A zero length would end the video at once and make the halfway checks meaningless.
  ASSERT_GT(length, 0);
  bridge->call("TestADShowVideo", "Coins");
  EXPECT_TRUE(host->videoShowing());
  EXPECT_EQ(host->videoTag(), "Coins");
  seconds(length / 2);
  EXPECT_EQ(receiver->count("callMsg"), 0) << "no answer before the countdown ends";
  // Time moves in whole frames, so the remainder can be off by a frame or so.
  EXPECT_NEAR(host->videoRemaining(), length / 2, 2 * kFrame);
  // The three extra frames let the countdown pass its end and the reply arrive.
  seconds(length / 2 + 3 * kFrame);
  ASSERT_EQ(receiver->count("callMsg"), 1);
  EXPECT_EQ(receiver->entries.back().text, "1");
  EXPECT_FALSE(host->videoShowing());
  EXPECT_TRUE(world.log().contains("DesktopHost: TestADShowVideo(\"Coins\")"));
}

TEST_F(DesktopHostTest, ClosedVideoAnswersCallFailOnce) {
  bridge->call("ADShowVideo", "Lucky bag rain");
  seconds(1);
  host->closeVideo();
  // Runs past the full video length to show that closing cancels the countdown, so no reward reply
  // follows the failure.
  seconds(host->settings().videoSeconds + 1);
  EXPECT_EQ(receiver->count("callFail"), 1);
  EXPECT_EQ(receiver->count("callMsg"), 0);
}

TEST_F(DesktopHostTest, TakesTheGuardedAdCallsQuietlyAndLacksUnknownMethods) {
  // An accepted method neither throws nor logs "lacks", even if it has no visible effect. An
  // unknown one does both, so the caller can catch it and the log names it.
  for (const char* method : {"ShowADOnPlay", "ShowOPPO", "ShowVIVO", "SetEmail"}) {
    SCOPED_TRACE(method);
    EXPECT_NO_THROW(bridge->call(method));
    EXPECT_FALSE(world.log().contains(std::string("DesktopHost: lacks ") + method));
  }
  EXPECT_FALSE(host->quitRequested());
  EXPECT_FALSE(host->policyShowing());
  EXPECT_THROW(bridge->call("NoSuchMethod"), HostMethodMissing);
  EXPECT_TRUE(world.log().contains("DesktopHost: lacks NoSuchMethod()"));
}

TEST_F(DesktopHostTest, ShowsThePolicyAndLeavesOnVantaExit) {
  for (const char* method : {"Policy", "YinSiZhengCe"}) {
    SCOPED_TRACE(method);
    bridge->call(method);
    EXPECT_TRUE(host->policyShowing());
    EXPECT_NE(host->policyText().find("privacy policy"), std::string::npos);
    // Closing within the loop makes sure the second method opens the policy itself and does not
    // find it still showing.
    host->closePolicy();
    EXPECT_FALSE(host->policyShowing());
  }
  bridge->call("VantaExit");
  // Leaving is only a flag on the host, so the test process carries on.
  EXPECT_TRUE(host->quitRequested());
}

TEST_F(DesktopHostTest, AnswersFromTheSettingsFolder) {
  bridge->call("onChannelInfo", "");
  bridge->call("YinSiZhengCeVal", "");
  bridge->call("showIconNavtive", "0_100");
  bridge->call("onReqOperate", "3");
  bridge->call("onReqOperate", "2");
  world.step(kFrame);
  // Five calls give four replies, so one of the two onReqOperate requests goes unanswered. The
  // entries are then read by index, which relies on replies keeping the order of the calls.
  ASSERT_EQ(receiver->entries.size(), 4u);
  const auto channel = nlohmann::json::parse(receiver->entries[0].text);
  EXPECT_EQ(receiver->entries[0].operation, "callChannel");
  EXPECT_EQ(channel.at("channelName"), "test");
  EXPECT_EQ(receiver->entries[1].operation, "callYSVal");
  EXPECT_NE(receiver->entries[1].text.find("privacy"), std::string::npos);
  EXPECT_EQ(receiver->entries[2].operation, "callIconNaviteData");
  EXPECT_EQ(nlohmann::json::parse(receiver->entries[2].text).at("code"), 200);
  EXPECT_EQ(receiver->entries[3].operation, "callAcceptOperate");
  EXPECT_EQ(receiver->entries[3].text, "Lucky bag rain");
}

TEST_F(DesktopHostTest, AlertsBecomeToastsThatExpire) {
  bridge->call("ADShowAlert", "Unlocked");
  ASSERT_EQ(host->toasts().size(), 1u);
  EXPECT_EQ(host->toasts()[0].text, "Unlocked");
  // One frame beyond the lifetime, so that rounding cannot leave the toast alive.
  seconds(host->settings().toastSeconds + kFrame);
  EXPECT_TRUE(host->toasts().empty());
}

TEST_F(DesktopHostTest, AStorePageTheGameOpensIsNamedInAToast) {
  bridge->call("OpenURL", "market://details?id=com.example");
  ASSERT_EQ(host->toasts().size(), 1u);
  EXPECT_EQ(host->toasts()[0].text, "Store page: market://details?id=com.example");
}

TEST_F(DesktopHostTest, ScriptedPushesStartAfterOnReadyOnce) {
  // The test needs a scripted push in the settings, as pushes[0] is read next.
  ASSERT_FALSE(host->settings().pushes.empty());
  const double after = host->settings().pushes[0].afterSeconds;
  // Outlasting the delay before onReady shows that the delay counts from onReady and not from the
  // host's creation.
  seconds(after + 1);
  EXPECT_TRUE(receiver->entries.empty()) << "nothing is pushed before the game is ready";
  bridge->call("onReady", "");
  // A second onReady must not schedule the pushes again, hence the count of 1 below.
  bridge->call("onReady", "");
  seconds(after + 1);
  EXPECT_EQ(receiver->count(host->settings().pushes[0].operation), 1);
}

TEST(DesktopHostSettingsTest, BadSettingsAreLoggedAndDefaultsKept) {
  Log log;
  log.setSink([](const LogLine&) {});
  const auto notJson = DesktopHost::parseSettings("{ nope", log);
  EXPECT_EQ(notJson.receiver, DesktopHostSettings{}.receiver);
  EXPECT_TRUE(log.contains("not a JSON object"));

  // Fields fail one by one: the mistyped videoSeconds falls back to its default while receiver is
  // still read, and the push without an operation is dropped.
  const auto wrongType = DesktopHost::parseSettings(R"({"videoSeconds":"long","receiver":"R","pushes":[{"afterSeconds":1}]})", log);
  EXPECT_EQ(wrongType.videoSeconds, DesktopHostSettings::kDefaultVideoSeconds);
  EXPECT_EQ(wrongType.receiver, "R");
  EXPECT_TRUE(wrongType.pushes.empty());
  EXPECT_TRUE(log.contains("\"videoSeconds\" has the wrong type"));

  const auto folder = std::filesystem::temp_directory_path() / "timberhaul-desktophost-missing";
  // Removes anything left by an earlier run, so the folder is sure to be missing.
  std::filesystem::remove_all(folder);
  DesktopHost host(folder, log);
  EXPECT_TRUE(log.contains("no settings file"));
  // The fallback is an empty object, so code that parses the channel text still gets valid JSON.
  EXPECT_EQ(host.settings().channelJson, "{}");
}

}  // namespace
}  // namespace th
