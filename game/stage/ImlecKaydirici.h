#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// The gear-lever hint: slides from StartPoint towards TargetPoint and starts over once there.
class ImlecKaydirici : public th::Behaviour<ImlecKaydirici> {
public:
  /// Closer than this (units) counts as arrived.
  static constexpr float kArrived = 0.03f;

  th::Ref<th::GameObject> StartPoint;
  th::Ref<th::GameObject> TargetPoint;
  /// Units per second.
  float speed = 1;

  void update() override;
  /// "StartPoint" and "TargetPoint" with an object set the two ends (the tutorials move the hint).
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;
};

}  // namespace game
