#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joints.h"

namespace game {

/// Makes a hinged menu prop tremble: its hinge motor flickers on and off some 25-50 times a second.
class MenuShaker : public th::Behaviour<MenuShaker> {
public:
  /// Seconds the motor stays on, then off, per cycle (a random value in this range each time).
  static constexpr float kMinPhase = 0.01f, kMaxPhase = 0.02f;

  th::Ref<th::HingeJoint> mh;
  /// A shake cycle is running.
  bool shake = false;

  /// Starts an extra shake cycle at once.
  void salla();

  void start() override;
  void fixedUpdate() override;

private:
  th::Sequence zarlari();
  /// Holds the motor's state for a random phase, in whole fixed steps.
  th::Sequence phase();
  /// Fixed time at which the last phase ends.
  double phaseEnd_ = 0;
};

/// Keeps its object turned towards `lookto`.
class lookat : public th::Behaviour<lookat> {
public:
  th::Ref<th::GameObject> lookto;

  void update() override;
};

}  // namespace game
