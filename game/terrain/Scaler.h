#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace game {

/// Fits the UI to wide screens on its first frame: a screen at least twice as wide as it is tall
/// (whole-number ratio) matches the canvas to its height, any other to its width.
class Scaler : public th::Behaviour<Scaler> {
public:
  static constexpr int kWideRatio = 2;
  static constexpr float kMatchWidth = 0, kMatchHeight = 1;

  /// The canvas scaler (this object's when unset).
  th::Ref<th::CanvasScaler> mysc;

  void start() override;
};

}  // namespace game
