#pragma once
#include "engine/core/Component.h"

namespace game {

/// On a pause panel: stops game time while shown and refuses its button for 2 real seconds.
class QV_PausePanelController : public th::Behaviour<QV_PausePanelController> {
 public:
  static constexpr double kButtonLockSeconds = 2;
  float PauseTimeScale = 1;
  /// False on a reminder that only stops time: its button takes a press at once.
  bool lockButton = true;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
