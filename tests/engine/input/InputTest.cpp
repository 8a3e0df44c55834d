/*
 * Checks that raw input events are buffered when injected and become visible only when
 * world.step() samples them. Tests inject keys, pointers or tilt, run a frame, then read the state
 * through the getters or through a KeyWatcher that reads it in update(). Edges such as key down,
 * key up and pointer events last one sampled frame, while held keys, live touches and tilt carry
 * over to later frames.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

namespace th {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Reads input where game code does, in update(), to show sampling comes first in the frame.
class KeyWatcher : public Behaviour<KeyWatcher> {
public:
  void update() override {
    const Input& input = world().system<Input>();
    downs.push_back(input.getKeyDown("n"));
    held.push_back(input.getKey("n"));
  }
  // One entry is added per frame, so an index in either list is a frame number.
  std::vector<bool> downs;
  std::vector<bool> held;
};

class InputTest : public ::testing::Test {
protected:
  void frame() { world.step(kFrame); }

  World world;
  // Must follow world, which creates and owns the system.
  Input& input = world.addSystem<Input>();
};

TEST_F(InputTest, KeyGoesDownInOneFrameOnlyAndIsHeldUntilUp) {
  auto& watcher = world.createObject("Watcher").addComponent<KeyWatcher>();
  // The five frames see nothing, the press, the repeat, the release, then nothing. The repeat sets
  // no new down edge but leaves the key held, hence one true in downs and two in held.
  frame();
  input.injectKeyDown("n");
  EXPECT_FALSE(input.getKey("n")) << "raw events wait for the next sample";
  frame();
  input.injectKeyDown("n");  // key repeat while held
  frame();
  input.injectKeyUp("n");
  frame();
  frame();

  EXPECT_EQ(watcher.downs, (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(watcher.held, (std::vector<bool>{false, true, true, false, false}));
}

TEST_F(InputTest, KeyUpShowsInItsFrameOnly) {
  input.injectKeyDown("space");
  frame();
  input.injectKeyUp("space");
  frame();
  EXPECT_TRUE(input.getKeyUp("space"));
  EXPECT_FALSE(input.getKey("space"));
  frame();
  EXPECT_FALSE(input.getKeyUp("space"));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameStillCounts) {
  // The press and release differ in case on purpose: both must reach the same key.
  input.injectKeyDown("X");
  input.injectKeyUp("x");
  frame();
  EXPECT_TRUE(input.getKeyDown("x"));
  EXPECT_TRUE(input.getKeyUp("x"));
  // Both edges are reported in this frame, but the key ends it released. Sampling only the final
  // state would lose the tap.
  EXPECT_FALSE(input.getKey("x"));
  EXPECT_TRUE(input.anyKeyDown());
  EXPECT_FALSE(input.getKeyDown("r")) << "other keys untouched";
}

TEST_F(InputTest, BackButtonAndEscapeKeyAreTheSameBackPress) {
  input.injectBack();
  frame();
  EXPECT_TRUE(input.backPressed());
  EXPECT_TRUE(input.getKeyDown("escape"));
  frame();
  EXPECT_FALSE(input.backPressed());

  // Gives a fresh press even though no key-up was injected, so the back button must not leave
  // escape held; a held key would treat this as a repeat.
  input.injectKeyDown("escape");
  frame();
  EXPECT_TRUE(input.backPressed());
  frame();
  EXPECT_FALSE(input.backPressed()) << "holding escape presses back once";
}

TEST_F(InputTest, PointerSequenceGivesEventsInOrderAndTouchPhases) {
  input.injectPointerDown(1, {10, 20});
  input.injectPointerMove(1, {15, 22});
  input.injectPointerDown(2, {100, 100});
  frame();

  ASSERT_EQ(input.pointerEvents().size(), 3u);
  // These references point into the current frame's events, so they are used before the next
  // frame() empties the list.
  const PointerEvent& down = input.pointerEvents()[0];
  const PointerEvent& move = input.pointerEvents()[1];
  EXPECT_EQ(down.phase, PointerPhase::Down);
  EXPECT_EQ(down.position, (Vector2{10, 20}));
  EXPECT_EQ(move.phase, PointerPhase::Move);
  EXPECT_EQ(move.delta, (Vector2{5, 2}));
  EXPECT_EQ(input.pointerEvents()[2].id, 2);
  ASSERT_EQ(input.touchCount(), 2);
  // A touch that starts and moves in one frame stays Began, yet already carries the moved position
  // and the (5, 2) delta.
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input.touches()[0].position, (Vector2{15, 22}));
  EXPECT_EQ(input.touches()[0].deltaPosition, (Vector2{5, 2}));
  EXPECT_TRUE(input.pointerHeld(1));

  frame();
  EXPECT_TRUE(input.pointerEvents().empty());
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touches()[0].deltaPosition, (Vector2{0, 0}));

  input.injectPointerMove(1, {20, 30});
  input.injectPointerUp(1, {25, 30});
  frame();
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[1].phase, PointerPhase::Up);
  // An event's delta runs from the previous event, (20, 30) to (25, 30). The touch's delta below
  // covers the whole frame, (15, 22) to (25, 30), giving (10, 8).
  EXPECT_EQ(input.pointerEvents()[1].delta, (Vector2{5, 0}));
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(input.touches()[0].deltaPosition, (Vector2{10, 8}));
  EXPECT_FALSE(input.pointerHeld(1));
  EXPECT_EQ(input.pointerPosition(), (Vector2{25, 30}));

  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].id, 2) << "an ended touch leaves after its frame";
}

TEST_F(InputTest, HoverMovesAreEventsWithoutTouches) {
  // No button is down for pointer 0, so its moves make events but no touch. The second delta is
  // still measured from the first hover position, (5, 5) to (8, 9).
  input.injectPointerMove(0, {5, 5});
  input.injectPointerMove(0, {8, 9});
  frame();
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[1].delta, (Vector2{3, 4}));
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.pointerPosition(), (Vector2{8, 9}));
}

TEST_F(InputTest, UnpairedPointerEventsAreDroppedWithAWarning) {
  input.injectPointerUp(7, {1, 1});
  input.injectPointerDown(3, {0, 0});
  // The second down is dropped and does not restart the pointer, so the one event left keeps
  // position (0, 0).
  input.injectPointerDown(3, {4, 4});
  frame();
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  EXPECT_EQ(input.pointerEvents()[0].position, (Vector2{0, 0}));
  EXPECT_TRUE(world.log().contains("pointer 7 went up without going down"));
  EXPECT_TRUE(world.log().contains("pointer 3 went down while already down"));
}

TEST_F(InputTest, TiltIsSampledWithTheFrame) {
  const Vector3 leanRight{0.3f, 0, -0.95f};
  input.setTilt(leanRight);
  // The new value is held back until the sample, so a reading cannot change in the middle of a
  // frame.
  EXPECT_EQ(input.tilt(), (Vector3{0, 0, 0}));
  frame();
  EXPECT_EQ(input.tilt(), leanRight);
  frame();
  EXPECT_EQ(input.tilt(), leanRight) << "tilt holds until the device reports another";
}

}  // namespace
}  // namespace th
