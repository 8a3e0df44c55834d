/*
 * Exercises the bridge between a game world and its host platform in both directions: calls go out
 * by method name with string arguments, and replies come back addressed to an object, a method and
 * a text. The fixture puts a HostBridge over a RecordingHost, which records calls and can be told
 * to lack a method or to answer one. Replies wait in the bridge until world.step() reaches the end
 * of the frame, where a Receiver notes them in a journal owned by the test. Comparing that journal
 * with the update and lateUpdate notes shows where in the frame delivery falls.
 */
#include "engine/host/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/host/RecordingHost.h"

namespace th {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes what happens, in order, to a shared journal so tests can check where replies land.
class Receiver : public Behaviour<Receiver> {
public:
  explicit Receiver(std::vector<std::string>* journal = nullptr) : journal_(journal) {}

  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  // Claims only the two names the tests send it. For another name it returns false and leaves the
  // journal alone.
  bool onMessage(std::string_view name, const MessageArg& arg) override {
    if (name != "callMsg" && name != "callChannel") return false;
    note(std::string(name) + ":" + arg.text());
    // Calls the host from inside delivery, after the note above, so a scripted answer is queued
    // while the current batch is still being handed out.
    if (arg.text() == "ask again") world().system<HostBridge>().call("onChannelInfo");
    return true;
  }

private:
  void note(std::string line) {
    if (journal_) journal_->push_back(std::move(line));
  }
  // Borrowed and may be null. The journal is a local of the test body and is gone before the
  // fixture's world is destroyed, so nothing may be noted during teardown.
  std::vector<std::string>* journal_;
};

class HostBridgeTest : public ::testing::Test {
protected:
  void frame() { world.step(kFrame); }

  // Declaration order matters: the bridge is created in the world, and the host reference is taken
  // from the bridge.
  World world;
  HostBridge& bridge = world.addSystem<HostBridge>(std::make_unique<RecordingHost>());
  // The cast holds because the line above gave the bridge a RecordingHost.
  RecordingHost& host = static_cast<RecordingHost&>(*bridge.host());
};

TEST_F(HostBridgeTest, CallsAreRecordedInOrderWithTheirStrings) {
  const std::vector<std::string> listed{"101"};
  bridge.call("ShowADOnPlay");
  // A vector, a single string and a row of literals must all end up as the same flat list of
  // strings in the recorded call.
  bridge.call("ADShowNative", listed);
  bridge.call("ADShowAlert", std::string("saved"));
  bridge.call("SetEmail", "QV_EmailManager", "setEmail");
  bridge.call("ShowVideo", "Receiver", "callMsg", "coins");
  bridge.call("ShowADOnPlay");

  const std::vector<HostCall> expected{
      {"ShowADOnPlay", {}},
      {"ADShowNative", {"101"}},
      {"ADShowAlert", {"saved"}},
      {"SetEmail", {"QV_EmailManager", "setEmail"}},
      {"ShowVideo", {"Receiver", "callMsg", "coins"}},
      {"ShowADOnPlay", {}},
  };
  EXPECT_EQ(host.calls(), expected);
  // The repeated call is kept as a second entry, not merged with the first.
  EXPECT_EQ(host.count("ShowADOnPlay"), 2);
  EXPECT_EQ(host.callsTo("ShowVideo").size(), 1u);
}

TEST_F(HostBridgeTest, MissingMethodThrowsWithItsNameAndIsNotReceived) {
  host.lackMethod("ShowOPPO");
  try {
    bridge.call("ShowOPPO");
    FAIL() << "a lacked method must throw";
  } catch (const HostMethodMissing& missing) {
    EXPECT_EQ(missing.method(), "ShowOPPO");
    EXPECT_NE(std::string(missing.what()).find("ShowOPPO"), std::string::npos);
  }
  EXPECT_NO_THROW(bridge.call("ShowVIVO"));
  // Only the second call is listed: the one that threw was never recorded by the host.
  EXPECT_EQ(host.calls(), (std::vector<HostCall>{{"ShowVIVO", {}}}));

  host.provideMethod("ShowOPPO");
  EXPECT_NO_THROW(bridge.call("ShowOPPO"));
  // Takes away methods that were never named before, such as onReady.
  host.lackAll();
  EXPECT_THROW(bridge.call("onReady", ""), HostMethodMissing);
}

TEST(HostBridgeWithoutHost, EveryMethodIsMissing) {
  // A null host is accepted at construction; the call then throws the same exception as a host
  // lacking the method.
  HostBridge bridge(nullptr);
  EXPECT_THROW(bridge.call("onReady", ""), HostMethodMissing);
}

TEST_F(HostBridgeTest, RepliesArriveAtTheEndOfTheFrameInArrivalOrder) {
  std::vector<std::string> journal;
  world.createObject("ClientIdeMessage").addComponent<Receiver>(&journal);
  // Runs one frame and discards its notes, so the journal below holds only the frame under test.
  frame();
  journal.clear();

  // The scripted answer runs inside call(), so "first" is queued before "second" is sent. That is
  // why two replies are pending before a frame has run.
  host.respond("ShowVideo", [](RecordingHost& h, std::span<const std::string> args) {
    h.sendReply(args[0], args[1], args[2]);
  });
  bridge.call("ShowVideo", "ClientIdeMessage", "callMsg", "first");
  host.sendReply("ClientIdeMessage", "callChannel", "second");
  EXPECT_EQ(bridge.pendingReplies(), 2u);
  EXPECT_TRUE(journal.empty()) << "nothing is delivered outside the main loop";

  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "lateUpdate", "callMsg:first", "callChannel:second"}));
  EXPECT_EQ(bridge.pendingReplies(), 0u);
}

TEST_F(HostBridgeTest, ReplyPostedDuringDeliveryWaitsForTheNextFrame) {
  std::vector<std::string> journal;
  world.createObject("ClientIdeMessage").addComponent<Receiver>(&journal);
  host.respond("onChannelInfo", [](RecordingHost& h, std::span<const std::string>) {
    h.sendReply("ClientIdeMessage", "callChannel", "answer");
  });
  host.sendReply("ClientIdeMessage", "callMsg", "ask again");
  host.sendReply("ClientIdeMessage", "callMsg", "queued");

  // Delivers "ask again", whose handler queues "answer", then "queued", which was already in the
  // batch. "answer" stays as the one pending reply, so replies that trigger replies cannot keep a
  // frame from ending.
  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "lateUpdate", "callMsg:ask again", "callMsg:queued"}));
  EXPECT_EQ(bridge.pendingReplies(), 1u);
  journal.clear();

  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "lateUpdate", "callChannel:answer"}));
}

TEST_F(HostBridgeTest, UndeliverableRepliesAreLoggedAndTheRestStillArrive) {
  std::vector<std::string> journal;
  world.createObject("ClientIdeMessage").addComponent<Receiver>(&journal);
  // Three ways to miss: no object of that name, an object with no component to take the message,
  // and an inactive object whose Receiver would otherwise accept it.
  world.createObject("QV_EmailManager");
  GameObject& hidden = world.createObject("QV_MoreGameManager");
  hidden.addComponent<Receiver>(&journal);
  hidden.setActive(false);
  frame();
  journal.clear();

  host.sendReply("NoSuchObject", "callMsg", "lost");
  host.sendReply("QV_EmailManager", "setEmail", "-1");
  host.sendReply("QV_MoreGameManager", "callMsg", "asleep");
  host.sendReply("ClientIdeMessage", "callMsg", "kept");
  frame();

  EXPECT_EQ(journal, (std::vector<std::string>{"update", "lateUpdate", "callMsg:kept"}));
  // Looks for one error line naming both the object and the method, so a failed delivery can be
  // traced to its address.
  const auto errorNaming = [&](std::string_view object, std::string_view operation) {
    for (const LogLine& line : world.log().lines())
      if (line.level == LogLevel::Error && line.text.find(object) != std::string::npos &&
          line.text.find(operation) != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(errorNaming("NoSuchObject", "callMsg"));
  EXPECT_TRUE(errorNaming("QV_EmailManager", "setEmail"));
  EXPECT_TRUE(errorNaming("QV_MoreGameManager", "callMsg"));
}

TEST_F(HostBridgeTest, RepliesPostedFromAnotherThreadKeepTheirOrder) {
  constexpr int kReplies = 200;
  std::vector<std::string> journal;
  world.createObject("ClientIdeMessage").addComponent<Receiver>(&journal);

  std::thread hostThread([&] {
    for (int i = 0; i < kReplies; ++i) bridge.postReply("ClientIdeMessage", "callMsg", std::to_string(i));
  });
  // Steps the world while the other thread is still posting, so delivery overlaps with queuing.
  // The journal itself is touched only by this thread.
  for (int i = 0; i < 10; ++i) frame();
  hostThread.join();
  // After the join every reply has been posted, so this last frame delivers whatever the ten
  // frames missed.
  frame();

  std::vector<std::string> delivered;
  for (const std::string& line : journal)
    if (line.starts_with("callMsg:")) delivered.push_back(line.substr(8));
  ASSERT_EQ(delivered.size(), static_cast<size_t>(kReplies));
  for (int i = 0; i < kReplies; ++i) EXPECT_EQ(delivered[static_cast<size_t>(i)], std::to_string(i));
}

}  // namespace
}  // namespace th
