/*
 * Tests tween sequences: how appended, joined and inserted parts are placed in time, how loops
 * replay them, and what ends a sequence early. Each test builds a sequence, advances the fixture's
 * clock by set amounts and compares values, callback order and isActive(). The durations are
 * chosen so that the checks fall at a midpoint or an exact end.
 */
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/tween/TweenFixture.h"

namespace th {
namespace {

TEST_F(TweenTest, AppendedTweensChainFromWhereThePreviousEnded) {
  GameObject& form = world.createObject("Form");
  pause();
  bool done = false;
  // Each tween takes its start value when its turn comes: 1 to 1.5, then 1.5 to 0.5, then 0.5 to
  // 1. Unscaled updates let the sequence move although the game is paused.
  tweens.sequence()
      .append(tweens.scale(form.transform(), 1.5f, 0.25f).setEase(Ease::Linear))
      .append(tweens.scale(form.transform(), 0.5f, 0.25f).setEase(Ease::Linear))
      .append(tweens.scale(form.transform(), 1.0f, 0.25f).setEase(Ease::Linear))
      .setUpdate(UpdateMode::Unscaled)
      .onComplete([&] { done = true; });
  run(0.125f);
  EXPECT_FLOAT_EQ(form.transform().localScale().x, 1.25f);
  run(0.25f);
  EXPECT_FLOAT_EQ(form.transform().localScale().x, 1.0f);  // halfway from 1.5 down to 0.5
  run(0.25f);
  // 0.625 s in, the third tween is halfway from 0.5 to 1.
  EXPECT_FLOAT_EQ(form.transform().localScale().x, 0.75f);
  EXPECT_FALSE(done);
  run(0.125f);
  EXPECT_FLOAT_EQ(form.transform().localScale().x, 1.0f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, JoinIntervalInsertAndCallbacksKeepTheirPlaces) {
  std::vector<std::string> events;
  // Builds a callback that records its name and the time it ran. std::to_string writes six
  // decimals, hence the form of the expected strings.
  auto at = [&](const char* what) {
    return [&events, what, this] {
      events.push_back(std::string(what) + "@" + std::to_string(world.time().time));
    };
  };
  float a = 0, b = 0;
  // The joined tween starts together with the first and lasts longer, so the interval begins at
  // 0.5 and the next callback comes at 0.75. The inserted callback is placed from the start of the
  // sequence and does not move the others.
  tweens.sequence()
      .append(tweens.value(0.0f, 1.0f, 0.25f, [&](float v) { a = v; }).onComplete(at("a")))
      .join(tweens.value(0.0f, 1.0f, 0.5f, [&](float v) { b = v; }).onComplete(at("b")))
      .appendInterval(0.25f)
      .appendCallback(at("cb"))
      .insertCallback(0.125f, at("early"))
      .onComplete(at("end"));
  run(1.0f);
  const std::vector<std::string> expected = {"early@0.125000", "a@0.250000", "b@0.500000",
                                             "cb@0.750000", "end@0.750000"};
  EXPECT_EQ(events, expected);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(TweenTest, LoopingSequencesReplayCallbacksAndYoyoBack) {
  int calls = 0;
  float value = 0;
  // The callback sits at the very start, so three loops of 0.25 s call it three times, and the
  // sequence is over before the 1 s run below ends.
  TweenSequence restart = tweens.sequence()
                              .appendCallback([&] { ++calls; })
                              .append(tweens.value(0.0f, 1.0f, 0.25f, [](float) {}))
                              .setLoops(3);
  TweenSequence yoyo = tweens.sequence()
                           .append(tweens.value(0.0f, 1.0f, 0.25f, [&](float v) { value = v; }).setEase(Ease::Linear))
                           .append(tweens.value(1.0f, 3.0f, 0.25f, [&](float v) { value = v; }).setEase(Ease::Linear))
                           .setLoops(-1, LoopType::Yoyo);
  run(0.5f);
  EXPECT_FLOAT_EQ(value, 3);
  // One pass takes 0.5 s. At 0.875 s the way back has covered 0.375 s, which leaves 0.125 s of the
  // first tween and so the value 0.5.
  run(0.375f);  // back through the second tween, into the first
  EXPECT_FLOAT_EQ(value, 0.5f);
  run(0.125f);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(restart.isActive());
  EXPECT_TRUE(yoyo.isActive());
}

TEST_F(TweenTest, SequenceEndsQuietlyWhenAMemberTargetDiesAndDiesWithKillByTarget) {
  GameObject& panel = world.createObject("Panel");
  GameObject& other = world.createObject("Other");
  auto& group = panel.addComponent<CanvasGroup>();
  bool completed = false;
  TweenSequence fadeOut = tweens.sequence()
                              .append(tweens.fade(group, 0, 0.5f))
                              .appendCallback([&] { completed = true; });
  TweenSequence other1 = tweens.sequence().append(tweens.moveLocal(other.transform(), {1, 0, 0}, 1.0f));
  run(0.25f);
  // Destroyed halfway through the fade. The sequence ends, and the callback after the fade must
  // not run.
  world.destroy(panel);
  // Killing by target finds the sequence through its member tween and counts it as one.
  EXPECT_EQ(tweens.kill(other), 1);
  run(0.5f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(fadeOut.isActive());
  EXPECT_FALSE(other1.isActive());
}

TEST_F(TweenTest, AddingAStartedTweenOrAnEndlessOneIsReported) {
  float value = 0;
  Tween started = tweens.value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
  // One step is enough for the tween to count as started and no longer be accepted by a sequence.
  run(kStep);
  TweenSequence sequence = tweens.sequence().append(started);
  EXPECT_TRUE(world.log().contains("already started"));
  sequence.append(tweens.value(0.0f, 1.0f, 0.25f, [](float) {}).setLoops(-1));
  EXPECT_TRUE(world.log().contains("endless"));
  run(0.25f);
  // Both tweens were turned away, so the sequence has nothing to wait for and ends, while the
  // started tween carries on by itself for its full second.
  EXPECT_FALSE(sequence.isActive());
  EXPECT_TRUE(started.isActive());
}

TEST_F(TweenTest, TweensMadeByCallbacksStartNextFrame) {
  GameObject& box = world.createObject("Box");
  tweens.value(0.0f, 1.0f, kStep, [](float) {}).onComplete([&] {
    tweens.moveLocal(box.transform(), {1, 0, 0}, 2 * kStep).setEase(Ease::Linear);
  });
  run(kStep);
  // The move was created during this frame's update and has not advanced yet. One step later it is
  // halfway through its two steps.
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, 0);
  run(kStep);
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, 0.5f);
}

}  // namespace
}  // namespace th
