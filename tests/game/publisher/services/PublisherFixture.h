#pragma once
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "engine/host/RecordingHost.h"
#include "game/publisher/ClientIdeMessage.h"
#include "tests/support/TestWorld.h"

namespace game::testing {

/// A test world with the host receiver in place and the recording host at hand.
class PublisherFixture : public ::testing::Test {
protected:
  static constexpr const char* kReceiverName = "ClientIdeMessage";
  PublisherFixture() {
    host = dynamic_cast<th::RecordingHost*>(w->system<th::HostBridge>().host());
    receiverObject = &w->createObject(kReceiverName);
    receiverObject->addComponent<ClientIdeMessage>();
    host->clearCalls();
  }

  th::testing::TestWorld w;
  th::RecordingHost* host = nullptr;
  th::GameObject* receiverObject = nullptr;
};

}  // namespace game::testing
