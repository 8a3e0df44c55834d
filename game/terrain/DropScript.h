#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

/// One rain drop on the screen: it fades in over its life of 3, 4 or 5 s, then fades out and
/// removes itself.
class DropScript : public th::Behaviour<DropScript> {
public:
  /// Whole seconds of life: 3 up to (not including) 6.
  static constexpr int kMinLife = 3, kLifeEnd = 6;
  static constexpr float kMinSize = 0.8f, kMaxSize = 1.4f;
  /// Drops are this much wider than tall.
  static constexpr float kWidthFactor = 1.3f;

  /// The drop image on this object.
  th::Ref<th::Image> iam;
  /// Seconds of full visibility left.
  float Timer = 0;
  float alpher = 0;

  void start() override;
  void update() override;
};

}  // namespace game
