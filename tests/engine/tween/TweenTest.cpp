/*
 * Starts tweens through the fixture's system, steps the world and checks the values they write,
 * the callbacks they fire and the state of their handles. Options such as ease, delay, loops or a
 * link are chained onto the call that starts the tween, before the first frame runs. Time passes
 * only through run, which advances whole frames of 1/16 s, so a span that is not a multiple of
 * that runs a little long. Callbacks capture test locals by reference, so those locals must stay
 * alive for as long as the tween can still be stepped.
 */
#include <stdexcept>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectBox.h"
#include "tests/engine/tween/TweenFixture.h"

namespace th {
namespace {

// Slack for values that come out of interpolation. Several end values are compared with
// EXPECT_FLOAT_EQ instead, because a finished tween has to land on its target.
constexpr float kTolerance = 1e-3f;

TEST_F(TweenTest, MovesLinearlyAndCompletesOnceThenReadsInactive) {
  GameObject& box = world.createObject("Box");
  box.transform().setLocalPosition({0, 0, 0});
  int completed = 0;
  // Linear easing makes the midpoint predictable: 0.5 s is 8 frames, so x is 5 there, and 8 more
  // frames bring it to 10.
  Tween tween = tweens.moveLocal(box.transform(), {10, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] {
    ++completed;
  });
  EXPECT_TRUE(tween.isActive());
  run(0.5f);
  EXPECT_NEAR(box.transform().localPosition().x, 5.0f, kTolerance);
  run(0.5f);
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.isActive());
  // Running on past the end would expose a completion that fires twice or a finished tween that
  // stays in the system's count.
  run(0.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, WorldMoveScaleAndFadeReachTheirTargets) {
  GameObject& parent = world.createObject("Parent");
  // The parent's offset tells world space from local space. Reaching world (0, 5, 0) takes a local
  // x of -100; a move that wrote the target as a local position would end at x = 100.
  parent.transform().setPosition({100, 0, 0});
  GameObject& child = world.createObject("Child", &parent.transform());
  auto& group = child.addComponent<CanvasGroup>();
  auto& box = child.addComponent<RectBox>();
  tweens.move(child.transform(), {0, 5, 0}, 0.5f);
  GameObject& other = world.createObject("Other");
  tweens.scale(other.transform(), 2.0f, 0.5f);
  tweens.fade(group, 0.25f, 0.5f);
  run(0.5f);
  EXPECT_NEAR(Vector3::distance(child.transform().position(), {0, 5, 0}), 0, kTolerance);
  EXPECT_EQ(other.transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
  tweens.moveAnchored(box, {30, -40}, 0.2f);
  // 0.2 s is 3.2 frames, which run rounds up to 4, or 0.25 s. The tween is overrun and must still
  // stop exactly on its target.
  run(0.2f);
  EXPECT_EQ(box.anchoredPosition(), (Vector2{30, -40}));
}

TEST_F(TweenTest, ReadsItsStartValueWhenItStartsAfterTheDelay) {
  GameObject& box = world.createObject("Box");
  // The delay and the duration are both 0.5 s, so after 0.25 s the tween is still waiting and y
  // must be untouched.
  tweens.moveLocalY(box.transform(), -1100, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
  run(0.25f);
  EXPECT_FLOAT_EQ(box.transform().localPosition().y, 0);
  // Moving the box during the delay shows when the start is read. After 0.5 s more the tween is
  // half done: from 100 to -1100 that gives -500, while a start of 0 taken at creation would give
  // -550.
  box.transform().setLocalPosition({7, 100, 0});
  run(0.25f + 0.25f);
  EXPECT_NEAR(box.transform().localPosition().y, (100 - 1100) / 2.0f, 0.5f);
  // A tween of y alone must leave the x set during the delay as it is.
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, 7);
}

TEST_F(TweenTest, UnscaledTweensEaseAndLoopWhilePausedScaledOnesHold) {
  GameObject& form = world.createObject("Form");
  GameObject& held = world.createObject("Held");
  // With a time scale of 0, run still feeds real seconds to the world, so only the unscaled tween
  // can advance.
  pause();
  std::vector<float> scales;
  bool done = false;
  tweens.scale(form.transform(), 2.0f, 0.5f)
      .setEase(Ease::OutBack)
      .setUpdate(UpdateMode::Unscaled)
      .setLoops(2, LoopType::Yoyo)
      .onUpdate([&] { scales.push_back(form.transform().localScale().x); })
      .onComplete([&] { done = true; });
  tweens.scale(held.transform(), 2.0f, 0.5f);
  run(0.5f);
  // The back ease overshoots past 2 before settling.
  EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 2.0f);
  // The first of the two yoyo loops ends here at 2; the second brings the scale back to 1 and then
  // completes.
  EXPECT_NEAR(form.transform().localScale().x, 2.0f, kTolerance);
  run(0.5f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(form.transform().localScale().x, 1.0f, kTolerance);
  EXPECT_EQ(held.transform().localScale(), Vector3::one());
}

TEST_F(TweenTest, LoopTypesAndEndlessLoops) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // value after each 0.25 s
  };
  // Samples fall at the middle and end of each 0.5 s loop. Between loops, Restart already reads 0,
  // the start of the next loop, but after its last loop it rests on 1. Yoyo runs its second loop
  // backwards and so ends on 0.
  const std::vector<Case> cases = {
      {LoopType::Restart, 2, {0.5f, 0, 0.5f, 1}},
      {LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0}},
      {LoopType::Yoyo, -1, {0.5f, 1, 0.5f, 0}},
  };
  for (const auto& c : cases) {
    float value = -1;
    Tween tween = tweens.value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                      .setEase(Ease::Linear)
                      .setLoops(c.loops, c.type);
    std::vector<float> seen;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      run(0.25f);
      seen.push_back(value);
    }
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], kTolerance) << i;
    // After 1 s both finite cases are done; a negative loop count keeps the tween going.
    EXPECT_EQ(tween.isActive(), c.loops < 0);
    // The callback refers to a local of this loop body, so the endless tween must be stopped
    // before the next case. For the finite cases this also kills a handle that is already
    // inactive.
    tween.kill();
    EXPECT_FALSE(tween.isActive());
  }
}

TEST_F(TweenTest, RotateByTurnsBeyondFullCircles) {
  GameObject& wheel = world.createObject("Wheel");
  int wraps = 0;
  float previous = 0;
  // -1890 degrees is five and a quarter turns. A frame turns 118.125 degrees, so z normally falls,
  // and a rise of more than 180 marks a pass through zero. That happens at 0, -360, -720, -1080,
  // -1440 and -1800: six times, with the wheel resting at 270.
  tweens.rotateBy(wheel.transform(), {0, 0, -1800 - 90}, 1.0f).setEase(Ease::Linear).onUpdate([&] {
    const float z = wheel.transform().localEulerAngles().z;
    if (z > previous + 180) ++wraps;
    previous = z;
  });
  run(1.0f);
  EXPECT_EQ(wraps, 6);
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 270, 0.01f);
}

TEST_F(TweenTest, RotateToSwingsBackAndForth) {
  GameObject& button = world.createObject("Button");
  tweens.rotateLocal(button.transform(), {0, 0, 20}, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
  run(0.5f);
  EXPECT_NEAR(button.transform().localEulerAngles().z, 20, 0.01f);
  // Halfway through the return loop the angle is 10, and at its end it is 0 again.
  run(0.25f);
  EXPECT_NEAR(button.transform().localEulerAngles().z, 10, 0.01f);
  run(0.25f);
  EXPECT_NEAR(button.transform().localEulerAngles().z, 0, 0.01f);
}

TEST_F(TweenTest, KeepsRunningOnAnInactiveTargetAndEndsQuietlyWhenItIsDestroyed) {
  GameObject& panel = world.createObject("Panel");
  GameObject& doomed = world.createObject("Doomed");
  // Deactivating the target must not hold its tween: the panel still reaches x = 4.
  panel.setActive(false);
  bool doomedCompleted = false;
  tweens.moveLocal(panel.transform(), {4, 0, 0}, 0.5f);
  Tween lost = tweens.moveLocal(doomed.transform(), {4, 0, 0}, 0.5f).onComplete([&] { doomedCompleted = true; });
  run(0.25f);
  // The target goes away halfway through its tween. Later frames must drop the tween without
  // completing it or logging an error.
  world.destroy(doomed);
  run(0.5f);
  EXPECT_FLOAT_EQ(panel.transform().localPosition().x, 4);
  EXPECT_FALSE(lost.isActive());
  EXPECT_FALSE(doomedCompleted);
  EXPECT_FALSE(world.log().contains("tween:"));
}

TEST_F(TweenTest, KillByHandleOrTargetAndCompleteOnKill) {
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  bool aCompleted = false, bCompleted = false;
  Tween ta = tweens.moveLocal(a.transform(), {8, 0, 0}, 1.0f).onComplete([&] { aCompleted = true; });
  tweens.scale(b.transform(), 3.0f, 1.0f).onComplete([&] { bCompleted = true; });
  tweens.moveLocal(b.transform(), {1, 1, 1}, 1.0f);
  float value = 0;
  tweens.value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).setLink(b);
  run(0.25f);
  // Passing true finishes the tween early: it jumps to the end value and runs the completion
  // callback.
  ta.kill(true);
  EXPECT_TRUE(aCompleted);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 8);
  // Three tweens belong to b: its scale, its move and the plain value, which has no target of its
  // own and counts only through setLink. Their completion callbacks stay silent.
  EXPECT_EQ(tweens.kill(b), 3);
  EXPECT_FALSE(bCompleted);
  const float frozen = value;
  run(0.5f);
  EXPECT_FLOAT_EQ(value, frozen);
  EXPECT_EQ(tweens.activeCount(), 0u);
  EXPECT_FALSE(tweens.kill(ta));
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOthersGoOn) {
  float value = 0;
  // This one ends in the second frame and throws while the other still needs two more, so the
  // exception must not escape the step or end the other tween.
  tweens.value(0.0f, 1.0f, 0.1f, [](float) {}).onComplete([] { throw std::runtime_error("boom"); });
  tweens.value(0.0f, 1.0f, 0.2f, [&](float v) { value = v; });
  run(0.2f);
  EXPECT_TRUE(world.log().contains("boom"));
  EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, BadDurationIsLoggedAndFinishesAtOnce) {
  float value = 0;
  // A negative duration leaves no time to interpolate, so one frame must be enough to deliver the
  // end value.
  tweens.value(0.0f, 5.0f, -1.0f, [&](float v) { value = v; });
  run(kStep);
  EXPECT_TRUE(world.log().contains("duration"));
  EXPECT_FLOAT_EQ(value, 5);
}

}  // namespace
}  // namespace th
