/*
 * Simulates particles on the CPU: each update moves, ages and removes the existing ones, then
 * spawns new ones from the rate, so a newborn is first moved in the next update.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace th {

void ParticleEmitter::emit(int count) {
  const Vector3 origin = transform().position();
  const Quaternion rotation = transform().rotation();
  // At the cap the rest of the request is dropped, not queued.
  for (int i = 0; i < count && particles_.size() < maxParticles_; ++i) {
    // A direction inside the cone: tilt forward by a random angle, then spin about forward.
    const float tilt = random().range(0.0f, spread_);
    const float spin = random().range(0.0f, 360.0f);
    const Vector3 local = Quaternion::euler({0, 0, spin}) * (Quaternion::euler({tilt, 0, 0}) * Vector3::forward());
    particles_.push_back({origin, rotation * local * speed_, 0.0f, lifetime_, startSize_});
  }
}

void ParticleEmitter::update() {
  const float dt = time().deltaTime;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += Vector3::down() * (gravity_ * dt);
    p.position += p.velocity * dt;
    p.size += growth_ * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!emitting_) return;
  // At rate 10 and 0.016 s a frame owes 0.16, so the seventh reaches 1.12, emits one and carries
  // 0.12 on.
  owed_ += rate_ * dt;
  const int whole = static_cast<int>(std::floor(owed_));
  owed_ -= static_cast<float>(whole);
  emit(whole);
}

Bounds ParticleEmitter::worldBounds() const {
  // Starting with the emitter's own box gives a result even with no particles.
  Bounds b{transform().position(), Vector3::one() * startSize_};
  for (const Particle& p : particles_) b.encapsulate(Bounds{p.position, Vector3::one() * p.size});
  return b;
}

}  // namespace th
