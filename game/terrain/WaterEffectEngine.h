#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Graphic.h"

namespace game {

/// The screen effect on the UI root "Canvas": rain drops while the truck is in a rain zone
/// (`Water`), and a mud splash that darkens over 10 s while wheels are in mud, holds 5 s after the
/// last one leaves and is then wiped away in 1 s.
class WaterEffectEngine : public th::Behaviour<WaterEffectEngine> {
public:
  /// Seconds the splash keeps building after the wheels last reported mud.
  static constexpr float kMudHoldSeconds = 5.0f;
  /// Seconds for the splash to reach full opacity.
  static constexpr float kMudDarkenSeconds = 10.0f;
  /// The wait to the next drop is random 0..this, divided by Density.
  static constexpr float kDropSpacing = 3.0f;
  static constexpr const char* kCanvasName = "Canvas";

  /// UI container of the drop images.
  th::Ref<th::GameObject> RainCanvas;
  /// One drop image carrying a DropScript.
  th::Template RainObj;
  /// Drops per time unit factor; above 0.
  float Density = 1;
  /// Seconds to the next drop.
  float Timer = 0;
  bool Water = false;
  bool Mud = false;
  bool Muddy = false;
  /// The splash overlay, a filled image.
  th::Ref<th::Image> MudSplash;
  float mudAlpha = 0;
  /// Seconds the splash keeps building.
  float MudTimer = 0;

  void update() override;

  /// The effect on the scene's "Canvas", or null.
  static WaterEffectEngine* onCanvas(th::World& world);

private:
  void createDrop();
  bool warnedDensity_ = false;
};

}  // namespace game
