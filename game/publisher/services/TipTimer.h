#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

/// A simpler reminder: after 60 s (then every 48 s) shows its panel with a 3-2-1 countdown on
/// game time, then its button hands over to the first-scene canvas's pause panel.
class TipTimer : public th::Behaviour<TipTimer> {
 public:
  static constexpr double kFirstTipSeconds = 60;
  static constexpr double kTipIntervalSeconds = 48;
  static constexpr int kCountdownFrom = 3;

  th::Ref<th::GameObject> TipPanel;
  th::Ref<th::Button> Confirm_btn;
  th::Ref<th::Text> Confirm_Text;

  void start() override;
  void ShowTip();
  void onConfirm();
};

}  // namespace game
