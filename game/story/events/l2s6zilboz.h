#pragma once
#include <cstddef>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

/// The crash that tears off the truck's rear wheels: the rear wheels tilt and shrink, the
/// engine loses its torque, control goes, the truck freezes, Yaven speaks, and the first child
/// of this object comes on. Once per scene load.
class l2s6zilboz : public th::Behaviour<l2s6zilboz> {
public:
  /// Camber (degrees) and collision radius (metres) of a torn-off wheel.
  static constexpr float kBrokenCamber = 20;
  static constexpr float kBrokenRadius = 0.2f;
  /// Extra rear wheels that tear off with the rear pair.
  static constexpr size_t kBrokenExtraWheels = 2;
  static constexpr std::string_view kLine = "m29";
  /// Game seconds: wheels torn to control gone, to the truck frozen, to the line, to the next step.
  static constexpr float kControlLoss = 2, kFreeze = 2, kLineDelay = 1, kLineHold = 4;

  /// The truck, found when created.
  th::Ref<TRK_CarControllerV3> carc;
  bool once = false;
  th::AudioClipPtr crashSound;

  void awake() override;
  void onTriggerEnter(th::Collider& other) override;

private:
  th::Sequence crash();
};

}  // namespace game
