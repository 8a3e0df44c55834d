#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace game {

/// A snow cover that grows on its object's material: "_SnowAmount" rises from 0 to 20 over
/// `coverTime` seconds once started.
class CoverAPI : public th::Behaviour<CoverAPI> {
public:
  static constexpr float kFullCover = 20.0f;

  /// Seconds from bare to fully covered.
  float coverTime = 5;
  bool autoStart = false;
  /// The cover is growing.
  bool startCover = false;
  float currentCover = 0;
  /// Progress 0..1.
  float t = 0;

  void start() override;
  void update() override;
  /// Sets "_SnowColor" (components 0..1).
  void SetColor(float r, float g, float b, float a);
  /// Sets "_SnowAmount" at once.
  void SetSnow(float value);
};

}  // namespace game
