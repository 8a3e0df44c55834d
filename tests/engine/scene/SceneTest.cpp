/*
 * Drives SceneManager through whole frames and checks when scenes are swapped, which objects
 * survive and in what order callbacks run. Objects built by the scene functions write to a shared
 * journal, as does a listener for loaded scenes, so the journal shows the real order. The last
 * test reads text through Resources from a temporary data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {

using th::testing::TestWorld;

class Marker : public th::Behaviour<Marker> {
public:
  explicit Marker(std::vector<std::string>* journal) : out(journal) {}
  std::vector<std::string>* out;
  void awake() override { out->push_back(name() + ".awake"); }
  void start() override { out->push_back(name() + ".start"); }
};

struct SceneFixture : ::testing::Test {
  // Declared before the world so that it is destroyed after it: markers in the world hold a
  // pointer to this journal.
  std::vector<std::string> journal;
  TestWorld tw;
  th::SceneManager& scenes = tw->system<th::SceneManager>();

  void SetUp() override {
    // The order of adding gives the build positions: Start 0, Launch 1, Menu 2.
    for (const char* name : {"Start", "Launch", "Menu"}) {
      scenes.addScene(name, [this, name](th::World& w) {
        w.createObject(std::string(name) + "Root").addComponent<Marker>(&journal);
      });
    }
    auto& watcher = tw->createObject("watcher");
    // The listener's owner must outlast scene changes, or its subscription would end with the
    // scene it was made in.
    tw->dontDestroyOnLoad(watcher);
    scenes.subscribeSceneLoaded(watcher, [this](const th::SceneInfo& s) {
      journal.push_back("loaded " + s.name);
    });
  }
};

TEST_F(SceneFixture, LoadHappensAtEndOfFrameWithLoadedEventBeforeStart) {
  scenes.loadScene("Menu");
  // loadScene only records the request; nothing is built until the frame ends.
  EXPECT_TRUE(journal.empty());
  tw.frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"MenuRoot.awake", "loaded Menu"}));
  // start() waits for the frame after the load, so loaded listeners run between awake() and
  // start().
  tw.frames(1);
  EXPECT_EQ(journal.back(), "MenuRoot.start");
  EXPECT_EQ(scenes.activeScene().buildIndex, 2);
}

TEST_F(SceneFixture, EveryLoadReplacesTheSceneWithANewHandleAndKeepsSurvivors) {
  auto& keeper = tw->createObject("QV_ADManager");
  tw->dontDestroyOnLoad(keeper);
  scenes.loadScene(0);
  tw.frames(1);
  int first = scenes.activeScene().handle;
  scenes.loadScene(0);
  tw.frames(1);
  // Loading the same scene again still counts as a new load with its own handle.
  EXPECT_NE(scenes.activeScene().handle, first);
  EXPECT_EQ(tw->findObjectsOfType<Marker>().size(), 1u) << "the old copy of the scene is gone";
  EXPECT_NE(tw->find("QV_ADManager"), nullptr);
}

TEST_F(SceneFixture, BackgroundLoadReportsProgressAndWaitsForActivation) {
  scenes.loadScene("Start");
  tw.frames(1);
  auto load = scenes.loadSceneAsync("Launch");
  load->allowSceneActivation = false;
  float last = 0;
  // Runs three frames more than the preparation takes, to show that progress stops at 0.9 and the
  // old scene stays until activation is allowed.
  for (int i = 0; i < th::SceneManager::kPrepareFrames + 3; ++i) {
    tw.frames(1);
    EXPECT_GE(load->progress, last);
    last = load->progress;
    EXPECT_NE(tw->find("StartRoot"), nullptr) << "the old scene keeps running";
  }
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  load->allowSceneActivation = true;
  tw.frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(tw->find("StartRoot"), nullptr);
  EXPECT_NE(tw->find("LaunchRoot"), nullptr);
}

TEST_F(SceneFixture, UnknownSceneIsALoggedErrorAndNothingChanges) {
  scenes.loadScene("Nowhere");
  scenes.loadScene(17);
  tw.frames(1);
  EXPECT_TRUE(tw->log().contains("\"Nowhere\""));
  EXPECT_TRUE(tw->log().contains("build position 17"));
  // No scene had been loaded before, so the active one is still the unloaded default.
  EXPECT_FALSE(scenes.activeScene().isLoaded);
}

TEST(Resources, TextByPathMissingAndUnsafePaths) {
  TestWorld tw;
  auto dir = tw.dataDir / "assets";
  std::filesystem::create_directories(dir / "Sounds");
  { std::ofstream(dir / "lang.xml") << "<lang/>"; }
  th::Resources resources(dir, tw->log());
  // The name is given without its extension; lang.xml is found for "lang".
  EXPECT_EQ(resources.loadText("lang"), "<lang/>");
  EXPECT_EQ(resources.loadText("missing"), "");
  EXPECT_TRUE(tw->log().contains("\"missing\" not found"));
  EXPECT_EQ(resources.loadText("../secret"), "");
  EXPECT_EQ(resources.loadText("/etc/passwd"), "");
  // A path leading upwards and an absolute one are both refused, each with its own log entry and
  // an empty result.
  EXPECT_EQ(tw->log().count("refused path"), 2);
}

}  // namespace
