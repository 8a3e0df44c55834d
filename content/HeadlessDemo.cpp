/*
 * Plays the game from the launch loader to its second stage by script and reports each step as
 * text. `runHeadlessDemo` checks that the world has a recording host, then `Demo::run` stores
 * preferences, loads scenes, injects input and presses buttons, stepping the world after each
 * action until the expected state appears. A wait that times out ends the run with 1, and reaching
 * stage 1 returns 0. Both endings print the recorded host calls.
 */
#include <ostream>
#include <string>

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "engine/host/RecordingHost.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/shell/BrawnManager.h"
#include "game/stage/GameEngine.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace content {

namespace {

// One wait runs at most 600 of these frames, which is 10 seconds of game time whatever the real
// speed.
constexpr float kFrame = 1.0f / 60.0f;
// Generous bounds for each step of the run; the loaders take about one second.
constexpr int kMaxFramesPerStep = 10 * 60;

class Demo {
public:
  Demo(th::World& world, std::ostream& out) : world_(world), out_(out) {}

  int run(th::RecordingHost& host) {
    auto& prefs = world_.system<th::Prefs>();
    // A data folder of earlier runs may have spent the stamina that Next takes.
    auto& economy = game::BrawnManager::instance(world_);
    // Only a stored balance below 1 is raised; when the key does not exist yet, nothing is written
    // here.
    if (prefs.hasKey(game::keys::kBrawns) && economy.Brawns() < 1) {
      economy.setBrawns(1);
      say("stamina topped up to 1 for the stage's Next");
    }
    prefs.setInt(game::keys::kStage, 0);
    prefs.setInt(game::keys::kLoadLevel, game::scenes::kFirstLevel - game::scenes::kLevelOffset);
    world_.system<th::SceneManager>().loadScene(game::scenes::kStartScene);
    if (!until("the launch loader opens the menu", [&] { return position() == game::scenes::kMenu; }))
      return fail(host);
    say("menu scene; opening the first level's first stage through \"Loading\"");
    // As the stage select will: the stage and level to open are stored, then "Loading" opens.
    world_.system<th::SceneManager>().loadScene(game::scenes::kLoadingName);
    if (!until("the first level scene starts", [&] { return engineAtStage(0); })) return fail(host);
    say("level scene at build position " + std::to_string(position()) + ", stage 0");

    // The key stays down through every frame of the wait below and is released only after Collect.
    world_.system<th::Input>().injectKeyDown(game::GameEngine::kFinishKey);
    if (!until("the developer key finishes the stage", [&] { return showing("NextLevel"); })) return fail(host);
    say("stage finished with the developer key; next button shown");
    // `press` steps no frames, so Collect, the key release and Next all fall between the same two
    // world steps.
    press("CollectButton");
    world_.system<th::Input>().injectKeyUp(game::GameEngine::kFinishKey);
    press("NextLevel");
    if (!until("the loading scene opens", [&] { return sceneName() == game::scenes::kLoadingName; }))
      return fail(host);
    say("loading scene");
    if (!until("the next stage starts", [&] { return engineAtStage(1); })) return fail(host);
    say("level scene at build position " + std::to_string(position()) + ", stage 1; Money = " +
        std::to_string(prefs.getInt(game::keys::kMoney)));
    printCalls(host);
    return 0;
  }

private:
  // Steps before it tests, so at least one frame always runs and a state left from before the call
  // cannot pass unprocessed.
  template <class Condition>
  bool until(const char* what, Condition condition) {
    for (int i = 0; i < kMaxFramesPerStep; ++i) {
      world_.step(kFrame);
      if (condition()) return true;
    }
    out_ << "demo: timed out waiting until " << what << "\n";
    return false;
  }
  /// The level scene's stage controller ran its start for `stage` (the truck holds the hint).
  bool engineAtStage(int stage) {
    // Canvas and truck may be absent while scenes change, so each lookup tolerates null and the
    // wait goes on. Comparing `Stage` keeps the old scene from passing: waiting for 1 ignores a
    // controller still at 0.
    auto* canvas = world_.find(game::GameEngine::kObjectName);
    auto* engine = canvas ? canvas->getComponent<game::GameEngine>() : nullptr;
    auto* player = world_.findWithTag(game::GameEngine::kPlayerTag);
    auto* truck = player ? player->getComponent<game::TRK_CarControllerV3>() : nullptr;
    return engine && truck && truck->DikkatHandle && engine->Stage == stage;
  }
  bool showing(const char* name) { return world_.find(name) != nullptr; }
  void press(const char* name) {
    auto* object = world_.find(name);
    auto* button = object ? object->getComponent<th::Button>() : nullptr;
    // A missing button or refused press prints nothing and does not stop the run; the next wait
    // shows whether it mattered.
    if (button && button->press()) say(std::string("pressed ") + name);
  }
  int position() const { return world_.system<th::SceneManager>().activeScene().buildIndex; }
  const std::string& sceneName() const { return world_.system<th::SceneManager>().activeScene().name; }
  void say(const std::string& line) { out_ << "demo: " << line << "\n"; }
  int fail(th::RecordingHost& host) {
    printCalls(host);
    return 1;
  }
  void printCalls(th::RecordingHost& host) {
    out_ << "host calls (" << host.calls().size() << "):\n";
    for (const th::HostCall& call : host.calls()) {
      out_ << "  " << call.method << "(";
      // The separator precedes every argument but the first: method `m` with arguments a and b
      // prints as m("a", "b").
      for (size_t i = 0; i < call.args.size(); ++i) out_ << (i ? ", " : "") << '"' << call.args[i] << '"';
      out_ << ")\n";
    }
  }

  th::World& world_;
  std::ostream& out_;
};

}  // namespace

int runHeadlessDemo(th::World& world, std::ostream& out) {
  auto* bridge = world.findSystem<th::HostBridge>();
  // The cast gives null for any other kind of host, and the run then ends before preferences or
  // scenes are touched.
  auto* host = bridge ? dynamic_cast<th::RecordingHost*>(bridge->host()) : nullptr;
  if (!host) {
    out << "demo: the world's host bridge must hold a RecordingHost\n";
    return 1;
  }
  return Demo(world, out).run(*host);
}

}  // namespace content
