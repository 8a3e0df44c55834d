/*
 * Checks the loading and start bars, the level manager, the stage bar's title and pause button,
 * and the side card. The bars advance in steps of a tenth of a real second by the panel's speed,
 * so the tests choose a speed and look just before and just after the bar is full. The level
 * manager keeps the level in memory and in the prefs, and the stage bar takes its title from it.
 * Calls recorded by the host show which placements were sent and in which order.
 */
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/shell/LevelManager.h"
#include "game/shell/ProgressPanels.h"
#include "game/shell/ResultPanels.h"
#include "game/story/LanguageManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shelltest::ShellFixture;

class ProgressPanels : public ShellFixture {
protected:
  ProgressPanels() {
    // Gives the start bar a scene to change to; it is empty because the test reads nothing but its
    // name.
    world->system<th::SceneManager>().addScene(std::string(game::kShellMainScene), [](th::World&) {});
  }
  /// The placement codes sent so far, in order.
  std::vector<std::string> placements() {
    std::vector<std::string> codes;
    for (const auto& call : world.host().callsTo("ADShowNative")) codes.push_back(call.args.at(0));
    return codes;
  }
};

TEST_F(ProgressPanels, LoadBarFillsInTwentyRealTenthsWhilePausedThenRunsItsActionOnce) {
  auto* load = ui().ShowPanel<game::LoadPanel>();
  ASSERT_NE(load, nullptr);
  // At 0.05 a step the bar needs 1 / 0.05 = 20 steps, or 2.0 real seconds. The waits of 1.95 and
  // 0.1 lie on either side of that.
  load->speed = 0.05f;
  world.frames(1);
  EXPECT_FLOAT_EQ(load->slider->value(), 0.0f);
  world->time().timeScale = 0;
  int done = 0;
  load->GoMain([&done] { ++done; });
  world.realSeconds(1.95);
  EXPECT_EQ(done, 0) << "the bar is not full before twenty steps";
  EXPECT_LT(load->slider->value(), 1.0f);
  world.realSeconds(0.1);
  EXPECT_EQ(done, 1);
  // The panel hides itself with a fade that follows game time, so the clock has to run before it
  // can be gone. The extra second also shows that the action is not run again.
  world->time().timeScale = 1;
  world.gameSeconds(1.0);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ui().GetPanel<game::LoadPanel>(), nullptr) << "the panel hides itself once full";
  EXPECT_EQ(placements(), (std::vector<std::string>{"106", "102", "144"}));
}

TEST_F(ProgressPanels, StartBarOpensTheMenuSceneAndReportsTheLoadingMoments) {
  auto* start = ui().ShowPanel<game::StartPanel>();
  ASSERT_NE(start, nullptr);
  // Four steps of 0.25 take 0.4 seconds: at 0.2 the bar is half full and one code has been sent,
  // and by 0.6 it is full.
  start->speed = 0.25f;
  world.realSeconds(0.2);
  EXPECT_EQ(placements(), (std::vector<std::string>{"102"}));
  world.realSeconds(0.4);
  // The scene change is given one more frame to take effect before the active scene is read.
  world.frames(1);
  EXPECT_EQ(world->system<th::SceneManager>().activeScene().name, game::kShellMainScene);
  EXPECT_EQ(placements(), (std::vector<std::string>{"102", "144"}));
}

TEST_F(ProgressPanels, LevelObjectShownFollowsTheLevelAndIsRandomPastTheList) {
  auto& manager = game::LevelManager::instance(*world);
  std::vector<th::GameObject*> objects;
  for (int i = 0; i < 3; ++i) {
    objects.push_back(&world->createObject("Level" + std::to_string(i)));
    manager.Levels.emplace_back(*objects.back());
  }
  struct Case {
    int level, shown;  // -1: any one of them
  };
  // Levels count from 1 and objects from 0, so level 1 shows object 0 and level 3 shows object 2.
  // Zero and negative levels show object 1. Level 5 is past the three objects, so any of them may
  // come up.
  for (Case c : {Case{1, 0}, Case{3, 2}, Case{0, 1}, Case{-4, 1}, Case{5, -1}}) {
    manager.level = c.level;
    manager.InitLevel();
    int active = 0;
    // Counting the active objects shows that the one from the round before was hidden, since the
    // manager is reused for every case.
    for (auto* object : objects) active += object->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1) << "level " << c.level;
    if (c.shown >= 0) {
      EXPECT_EQ(manager.currentLevel, c.shown) << "level " << c.level;
    }
    // The index is checked before it is used to reach into the list, as a random pick has no fixed
    // value to compare with.
    ASSERT_GE(manager.currentLevel, 0) << "level " << c.level;
    ASSERT_LT(manager.currentLevel, 3) << "level " << c.level;
    EXPECT_TRUE(objects[static_cast<size_t>(manager.currentLevel)]->activeSelf()) << "level " << c.level;
  }
}

TEST_F(ProgressPanels, LevelIsReadFromTheStoreOnlyAfterAZeroWasWritten) {
  prefs().setInt("PelkoLevel", 7);
  auto& manager = game::LevelManager::instance(*world);
  // The stored 7 is passed over: the manager holds 1 from the start and does not look into the
  // prefs.
  EXPECT_EQ(manager.Level(), 1) << "a fresh run counts from 1";
  // A level of 0 in memory makes the next Level() read the prefs. The 4 has to be written
  // afterwards, because setLevel stores its own value too.
  manager.setLevel(0);
  prefs().setInt("PelkoLevel", 4);
  EXPECT_EQ(manager.Level(), 4);
  manager.setLevel(9);
  EXPECT_EQ(prefs().getInt("PelkoLevel"), 9);
}

TEST_F(ProgressPanels, StageBarTitlesTheLevelInTheShellsLanguageAndPausesThroughItsButton) {
  game::LevelManager::instance(*world).setLevel(3);
  struct Case {
    game::Language language;
    const char* title;
  };
  for (Case c : {Case{game::Language::English, "LV3"}, Case{game::Language::Chinese, "第3关"}}) {
    // Set before the panel is shown, so the title is made in this language.
    th::singletonSystem<game::ShellLanguage>(*world).language = c.language;
    auto* bar = ui().ShowPanel<game::GamePanel>();
    ASSERT_NE(bar, nullptr);
    world.frames(1);
    EXPECT_EQ(bar->LevelName->text, c.title);
    ui().HidePanel<game::GamePanel>();
    // The hidden panel must be gone before the next round, or ShowPanel would return it with the
    // title in the former language.
    world.gameSeconds(1.0);
  }
  auto* bar = ui().ShowPanel<game::GamePanel>();
  world.frames(1);
  ASSERT_TRUE(bar->pauseBtn->press());
  EXPECT_NE(ui().GetPanel<game::PausePanel>(), nullptr);
}

TEST_F(ProgressPanels, SideCardPausesWhileOpenAndItsButtonAsksTheHostForTheCard) {
  auto& card = world->createObject("Sidebar").addComponent<game::siderbarPanel>();
  // The card starts out hidden, as its button is what opens it.
  card.gameObject().setActive(false);
  card.OnSidebarBtn();
  EXPECT_TRUE(card.gameObject().activeSelf());
  EXPECT_EQ(world->time().timeScale, 0.0f);
  // Closing hides the card and lets time run again but asks the host for nothing. The card's own
  // button further down does all three.
  card.close();
  EXPECT_FALSE(card.gameObject().activeSelf());
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(world.host().count("onShowSideCardView"), 0);
  card.OnSidebarBtn();
  card.Onclick();
  EXPECT_FALSE(card.gameObject().activeSelf());
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(world.host().count("onShowSideCardView"), 1);
}

}  // namespace
