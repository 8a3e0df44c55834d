/*
 * Feeds raw controller axis values through PadMapping into Input and checks the named axes and the
 * emulated keys that come out. Each reading is followed by a world step, so key-down and key-up
 * states belong to the frame of that reading.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/window/Window.h"

namespace th {
namespace {

class Pad : public ::testing::Test {
protected:
  Pad() : input(world.addSystem<Input>()) {}
  // Scales a fraction to the integer range SDL reports, so -1 becomes -32767.
  void read(int axis, float fraction) {
    pad.axis(axis, static_cast<int>(fraction * 32767), input);
    world.step(0.02f);
  }
  // Declared before the reference, because the constructor adds the Input system to this world.
  World world;
  Input& input;
  PadMapping pad;
};

TEST_F(Pad, StickSteersPastTheDeadZoneAndTriggersArePedals) {
  struct Case {
    int axis;
    float raw;
    std::string_view name;
    float expected;
  };
  // The stick is rescaled past its dead zone: 0.575 giving 0.5 fits a zone of 0.15, as (0.575 -
  // 0.15) / 0.85 = 0.5. The trigger's 0.4 passes through unchanged.
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 0.1f, kSteerAxis, 0},  // inside the dead zone
      {SDL_CONTROLLER_AXIS_LEFTX, -1, kSteerAxis, -1},
      {SDL_CONTROLLER_AXIS_LEFTX, 0.575f, kSteerAxis, 0.5f},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f, kGasAxis, 0.4f},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, kBrakeAxis, 1},
  };
  for (const Case& c : cases) {
    read(c.axis, c.raw);
    EXPECT_NEAR(input.getAxis(c.name), c.expected, 1e-3f) << c.name << " at " << c.raw;
  }
  EXPECT_EQ(input.getAxis("unknown"), 0);
}

TEST_F(Pad, AxesPastHalfWayHoldTheDesktopKeysAndReleaseOnlyTheirOwn) {
  read(SDL_CONTROLLER_AXIS_LEFTX, -0.9f);
  EXPECT_TRUE(input.getKeyDown("a"));
  read(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f);
  EXPECT_TRUE(input.getKey("a"));
  EXPECT_TRUE(input.getKey("w"));
  // One reading jumps from full left to full right, so the same frame must release A and press D.
  read(SDL_CONTROLLER_AXIS_LEFTX, 0.9f);
  EXPECT_TRUE(input.getKeyUp("a"));
  EXPECT_TRUE(input.getKey("d"));

  // The player holds S on the keyboard; easing off the brake trigger never lifts it.
  input.injectKeyDown("s");
  read(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.1f);
  EXPECT_TRUE(input.getKey("s"));
  read(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  EXPECT_TRUE(input.getKeyUp("w"));
  EXPECT_NEAR(input.getAxis(kGasAxis), 0, 1e-6f);
}

}  // namespace
}  // namespace th
