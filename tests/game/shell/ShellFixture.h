/*
 * Gives shell tests a world with the UI templates registered and a host receiver alive. A test
 * drives the shell through ui() and prefs(), plays the host's part with answerVideo() and checks
 * what the host was asked with calls().
 */
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "content/ui/ShellTemplates.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/shell/UIManager.h"
#include "tests/support/TestWorld.h"

namespace shelltest {

inline constexpr const char* kReceiver = "ClientIdeMessage";

/// A test world with the host receiver and the shell's templates.
class ShellFixture : public ::testing::Test {
protected:
  ShellFixture() {
    content::ui::registerShellTemplates(*world);
    th::World::CreationBatch batch(*world);
    receiver = &world->createObject(kReceiver).addComponent<game::ClientIdeMessage>();
  }

  th::Prefs& prefs() { return world->system<th::Prefs>(); }
  game::UIManager& ui() { return game::UIManager::instance(*world); }
  /// The host answers the pending video: watched or closed.
  void answerVideo(bool watched, const std::string& text = "1") {
    // The reply is addressed by object name, so this must be the name given to createObject() in
    // the constructor.
    world.host().sendReply(kReceiver, watched ? "callMsg" : "callFail", text);
    world.frames(1);
  }
  // Counts the calls whose first argument equals arg; a call without arguments is passed over
  // before args[0] is read.
  int calls(const char* method, const char* arg) {
    int n = 0;
    for (const auto& call : world.host().callsTo(method))
      if (!call.args.empty() && call.args[0] == arg) ++n;
    return n;
  }

  th::testing::TestWorld world;
  game::ClientIdeMessage* receiver = nullptr;
};

}  // namespace shelltest
