#pragma once

namespace th {

class GameObject;
class World;

/// A per-world service that takes part in the frame: physics, input, tweens, audio, rendering,
/// scenes, the host. Each phase is called on every system in the order the systems were added.
class System {
public:
  virtual ~System() = default;

  /// Frame step 1, before this frame's fixed steps (also when there are none).
  virtual void beforeFixedSteps(World&) {}
  /// Frame step 1, at the start of each fixed step, before the step is counted and before any
  /// fixedUpdate: what happens here belongs with what the frame did before this step.
  virtual void beginFixedStep(World&) {}
  /// Frame step 1, once per fixed step after the components' fixedUpdate (dt: the fixed step).
  virtual void fixedStep(World&, float /*dt*/) {}
  /// Frame step 1, after this frame's fixed steps: `alpha` is the share of a step that the
  /// frame's time runs past the last one, 0..1.
  virtual void afterFixedSteps(World&, float /*alpha*/) {}
  /// Frame step 2: sample input once.
  virtual void sampleInput(World&) {}
  /// Frame step 4, after lateUpdate: tweens advance here.
  virtual void afterLateUpdate(World&) {}
  /// Frame step 4, after tweens: the animation IK pass.
  virtual void animate(World&) {}
  /// Frame step 4, last: cameras draw and visibility is computed.
  virtual void render(World&) {}
  /// Frame step 5, after destroyed objects are freed: scene changes, then host replies.
  virtual void endOfFrame(World&) {}

  /// An object was destroyed (its components already got onDisable/onDestroy).
  virtual void objectDestroyed(World&, GameObject&) {}
  /// The application was paused (true) or resumed (false).
  virtual void applicationPause(World&, bool /*paused*/) {}
  virtual void applicationQuit(World&) {}
};

}  // namespace th
