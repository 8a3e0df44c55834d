#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace th {
class AudioSource;
class ParticleEmitter;
class Slider;
}  // namespace th

namespace game {

class TRK_CarControllerV3;

/// Exhaust smoke: 5 particles per second, thickening with engine speed in first gear.
class Exhaust : public th::Behaviour<Exhaust> {
public:
  static constexpr float kBaseRate = 5;
  static constexpr float kRevRate = 40;
  static constexpr float kRevScale = 4000;

  th::Ref<TRK_CarControllerV3> myc;
  th::Ref<th::ParticleEmitter> myParticleSystem;

  /// Particles per second for a gear and engine speed (rpm).
  static float rateFor(int gear, float engineRPM);

  void start() override;
  void update() override;
};

/// The wind that rises with altitude: silent below 30 m, full from 45 m.
class WindSounder : public th::Behaviour<WindSounder> {
public:
  static constexpr float kCalmBelow = 30;
  static constexpr float kFullAbove = 45;

  th::Ref<th::AudioSource> mas;
  th::Ref<th::GameObject> pl;

  /// Volume 0..1 at a world height in metres.
  static float volumeAt(float height);

  void start() override;
  void update() override;
};

/// The winch crank, sliding back along its local z as the winch power is raised.
class VisualCracnk : public th::Behaviour<VisualCracnk> {
public:
  /// Until the winch exists, the power slider is found by this name under "Canvas".
  static constexpr std::string_view kPowerSliderName = "WinchPower";
  static constexpr float kTravelPerPower = -5;

  th::Ref<th::Slider> powerSlider;

  void start() override;
  void update() override;
};

/// Puts the centre of mass of the body on this object at the marker `Com`.
class CenterofMess : public th::Behaviour<CenterofMess> {
public:
  th::Ref<th::GameObject> Com;

  void start() override;
};

}  // namespace game
