#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Selectable.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

/// The steering-method overlay: three toggles acting as a group, index = method (0 steering
/// wheel, 1 left and right buttons, 2 tilt), stored in "Steer" and applied to the truck at once.
class Options : public th::Behaviour<Options> {
public:
  static constexpr int kMethods = 3;
  /// The first opening ever selects the buttons method.
  static constexpr int kFirstMethod = 1;
  static constexpr double kEnableDelay = 0.01;
  /// The operation the truck controller answers with a steering method.
  static constexpr std::string_view kSteerMessage = TRK_CarControllerV3::kSteerMessage;

  std::array<th::Ref<th::Toggle>, kMethods> Methods;

  /// Binds each toggle to Methoder once.
  void awake() override;
  /// The set-up, on the first activation after a scene load.
  void onEnable() override;
  /// Toggle y changed: when it is on it becomes the method, the others switch off.
  void Methoder(int y);

private:
  th::Sequence enableLater();
  bool setUp_ = false;
};

}  // namespace game
