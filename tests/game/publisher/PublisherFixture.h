#pragma once
#include "engine/host/RecordingHost.h"
#include "game/publisher/ClientIdeMessage.h"
#include "tests/support/TestWorld.h"

namespace game::testing {

/// A test world with the host receiver alive on "ClientIdeMessage".
class PublisherFixture {
public:
  static constexpr const char* kReceiverName = "ClientIdeMessage";

  PublisherFixture() {
    receiver = &tw->createObject(kReceiverName).addComponent<ClientIdeMessage>();
    host().clearCalls();
  }
  th::RecordingHost& host() { return tw.host(); }
  /// Posts a host reply to the receiver and delivers it.
  void reply(const char* operation, const std::string& text) {
    host().sendReply(kReceiverName, operation, text);
    tw.frames(1);
  }

  th::testing::TestWorld tw;
  ClientIdeMessage* receiver = nullptr;
};

}  // namespace game::testing
