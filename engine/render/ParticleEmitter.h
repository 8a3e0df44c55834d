#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace th {

/// Sprays short-lived puffs (exhaust smoke, sand, mud) from its object, simulated on the CPU in
/// game time; drawn as camera-facing quads that fade out.
class ParticleEmitter : public Behaviour<ParticleEmitter, Renderer> {
public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.3f;
  };

  /// Particles per second while emitting.
  float rate() const { return rate_; }
  void setRate(float perSecond) { rate_ = perSecond < 0 ? 0 : perSecond; }
  /// Seconds.
  float lifetime() const { return lifetime_; }
  void setLifetime(float seconds) { lifetime_ = seconds > 0 ? seconds : 0.01f; }
  /// Metres per second along the object's forward, spread by the cone angle.
  float speed() const { return speed_; }
  void setSpeed(float metresPerSecond) { speed_ = metresPerSecond; }
  /// Degrees of the emission cone around forward.
  float spreadAngle() const { return spread_; }
  void setSpreadAngle(float degrees) { spread_ = degrees; }
  /// Metres across at birth; grows by growth per second.
  float startSize() const { return startSize_; }
  void setStartSize(float metres) { startSize_ = metres; }
  void setGrowth(float metresPerSecond) { growth_ = metresPerSecond; }
  /// Metres per second squared, world down when positive (sand and mud fall, smoke rises with -).
  void setGravity(float metresPerSecondSquared) { gravity_ = metresPerSecondSquared; }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool emitting() const { return emitting_; }
  void setEmitting(bool emitting) { emitting_ = emitting; }
  size_t maxParticles() const { return maxParticles_; }
  void setMaxParticles(size_t count) { maxParticles_ = count; }

  /// Spawns `count` particles now, emitting or not.
  void emit(int count);
  void clear() { particles_.clear(); }
  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }

  void update() override;
  Bounds worldBounds() const override;

private:
  float rate_ = 10;
  float lifetime_ = 1.5f;
  float speed_ = 1;
  float spread_ = 15;
  float startSize_ = 0.3f;
  float growth_ = 0.3f;
  float gravity_ = 0;
  Color color_ = Color{0.5f, 0.5f, 0.5f, 0.6f};
  bool emitting_ = true;
  size_t maxParticles_ = 500;
  float owed_ = 0;  // fractional particles carried between frames so low rates still emit
  std::vector<Particle> particles_;
};

}  // namespace th
