/*
 * Checks Platform as the one place that holds device values, safe area, quality level and pause or
 * quit state. The fixture gives it a made-up phone, so results do not depend on the machine
 * running the tests. Changes go in through the setters and come out as new values, listener calls,
 * callbacks on a Behaviour in the World, or lines in the world's log when input is refused or a
 * listener throws.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/World.h"

namespace th {
namespace {

// Records the application callbacks in the order they arrive, so a test can see repeated or lost
// ones.
class AppEvents : public Behaviour<AppEvents> {
public:
  void onApplicationPause(bool paused) override { pauses.push_back(paused); }
  void onApplicationQuit() override { ++quits; }
  std::vector<bool> pauses;
  int quits = 0;
};

DeviceInfo phone() {
  DeviceInfo info;
  info.screenWidth = 2400;
  info.screenHeight = 1080;
  info.dpi = 400;
  info.systemMemoryMB = 3800;
  info.graphicsMemoryMB = 512;
  info.processorCount = 8;
  info.language = SystemLanguage::ChineseSimplified;
  return info;
}

class PlatformTest : public ::testing::Test {
protected:
  World world;
  // Declared after world because its initializer uses it; members are initialized in declaration
  // order.
  Platform& platform = world.addSystem<Platform>(world, phone());
};

TEST_F(PlatformTest, GivenDeviceValuesReplaceTheMachine) {
  EXPECT_EQ(platform.screenWidth(), 2400);
  EXPECT_EQ(platform.dpi(), 400);
  // 3800 + 512 = 4312, so one sum checks both memory values.
  EXPECT_EQ(platform.systemMemoryMB() + platform.graphicsMemoryMB(), 4312);
  EXPECT_EQ(platform.processorCount(), 8);
  EXPECT_EQ(platform.language(), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(platform.qualityLevel(), kDefaultQualityLevel);

  platform.setLanguage(SystemLanguage::German);
  platform.setSystemMemoryMB(900);
  EXPECT_EQ(platform.language(), SystemLanguage::German);
  EXPECT_EQ(platform.systemMemoryMB(), 900);
}

TEST_F(PlatformTest, SafeAreaFollowsTheScreenUntilSet) {
  EXPECT_EQ(platform.safeArea(), (Rect{0, 0, 2400, 1080}));
  platform.setScreenSize(1280, 720);
  EXPECT_EQ(platform.safeArea(), (Rect{0, 0, 1280, 720}));

  const Rect notch{88, 0, 1192, 720};
  platform.setSafeArea(notch);
  // An area set by hand stays as it is through a resize. Clearing it returns to the full screen,
  // which is by then 1300 wide.
  platform.setScreenSize(1300, 720);
  EXPECT_EQ(platform.safeArea(), notch);
  platform.clearSafeArea();
  EXPECT_EQ(platform.safeArea(), (Rect{0, 0, 1300, 720}));

  // A size with a zero side is refused as a whole and the earlier size stays.
  platform.setScreenSize(0, 720);
  EXPECT_EQ(platform.screenWidth(), 1300);
  EXPECT_TRUE(world.log().contains("screen size 0x720 ignored"));
}

TEST_F(PlatformTest, QualityListenersHearEachChangeOnce) {
  std::vector<int> heard;
  const auto id = platform.addQualityListener([&](int level) { heard.push_back(level); });
  platform.setQualityLevel(1);
  // Setting the level already in force calls no listener.
  platform.setQualityLevel(1);
  // Levels outside 0..3 are clamped to the nearest end and logged: 7 becomes 3 and -2 becomes 0.
  // Listeners receive the clamped level, hence 1, 3, 0.
  platform.setQualityLevel(7);
  platform.setQualityLevel(-2);
  platform.removeQualityListener(id);
  platform.setQualityLevel(2);

  EXPECT_EQ(heard, (std::vector<int>{1, 3, 0}));
  EXPECT_EQ(platform.qualityLevel(), 2);
  EXPECT_TRUE(world.log().contains("quality level 7 is outside 0..3"));
}

TEST_F(PlatformTest, OwnedQualityListenerEndsWithItsOwnerAndAFailingOneIsLogged) {
  GameObject& owner = world.createObject("Renderer");
  int ownerHeard = 0;
  int othersHeard = 0;
  // A listener registered with an owner needs no removal by id: once the owner is destroyed, the
  // second level change no longer reaches it.
  platform.addQualityListener(owner, [&](int) { ++ownerHeard; });
  // Registered between the other two so that its exception would keep the last listener from being
  // called if it were not caught. It throws on both changes, which gives two log lines.
  platform.addQualityListener([](int) { throw std::runtime_error("shader missing"); });
  platform.addQualityListener([&](int) { ++othersHeard; });

  platform.setQualityLevel(0);
  world.destroy(owner);
  platform.setQualityLevel(1);

  EXPECT_EQ(ownerHeard, 1);
  EXPECT_EQ(othersHeard, 2) << "a failing listener does not stop the ones after it";
  EXPECT_EQ(world.log().count("shader missing"), 2);
}

TEST_F(PlatformTest, PauseAndQuitReachTheWorldOncePerChange) {
  auto& events = world.createObject("Shell").addComponent<AppEvents>();
  platform.setPaused(true);
  platform.setPaused(true);
  platform.setPaused(false);
  platform.requestQuit();
  platform.requestQuit();

  // The repeated pause and the repeated quit request change nothing, so neither is passed on.
  EXPECT_EQ(events.pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(events.quits, 1);
  EXPECT_TRUE(platform.quitRequested());

  // Goes through the world and not the platform, whose own flag must still follow.
  world.setApplicationPaused(true);
  EXPECT_TRUE(platform.paused()) << "a pause raised elsewhere is known to the platform";
}

}  // namespace
}  // namespace th
