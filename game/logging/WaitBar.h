#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

/// Fills a bar over 10 s of real time (a pause does not stop it), then carries out the stage-end
/// choice that waited for it: every frame from then on it sends the named message "DoNext" to the
/// bar's root object, where the stage-end gate answers it.
class WaitBar : public th::Behaviour<WaitBar> {
public:
  /// Real seconds to fill the bar.
  static constexpr float kFillSeconds = 10;
  /// The message the stage-end gate answers.
  static constexpr const char* kDoNext = "DoNext";

  /// The filled image.
  th::Ref<th::Image> Bar;
  /// Fill, 0..1 (grows past 1 once full).
  float timer = 0;

  void start() override;
  void update() override;

private:
  bool reportedNoGate_ = false;
};

}  // namespace game
