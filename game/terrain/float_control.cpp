/*
 * Carries the object around a vertical axis through a centre while a sine wave sets its height and
 * its rotation stays as it was at the start. start() records the centre, rotation and height and
 * puts the ranges in order before chooseMotion() draws from them. update() then applies the drawn
 * values each frame.
 */
#include "game/terrain/float_control.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

void float_control::start() {
  rCentre = RotationCentre ? RotationCentre->transform().position() : th::Vector3::zero();
  StartRotation = transform().eulerAngles();
  startH = transform().position().y;
  orderRange(sRange, "sRange");
  orderRange(hRange, "hRange");
  orderRange(hOffset, "hOffset");
  orderRange(hFrequencyRange, "hFrequencyRange");
  chooseMotion();
}

// A reversed range shrinks to its lower value: {5, 3} becomes {3, 3}, so the draw is fixed at 3.
void float_control::orderRange(th::Vector2& range, const char* name) {
  if (range.x <= range.y) return;
  range.x = range.y;
  log().warning(std::string(name) + " - x must be lower than y");
}

void float_control::chooseMotion() {
  th::Random& r = random();
  sRandom = r.range(sRange.x, sRange.y);
  // Based on the height recorded in start(), so repeated picks do not drift.
  hROffset = startH + r.range(hOffset.x, hOffset.y);
  hRRange = r.range(hRange.x, hRange.y);
  hRFrequency = r.range(hFrequencyRange.x, hFrequencyRange.y);
  transform().rotateAround(rCentre, th::Vector3::up(), static_cast<float>(r.range(0, kStartAngleEnd)));
  const th::Vector3 offset = transform().position() - rCentre;
  OrbRadious = std::sqrt(offset.x * offset.x + offset.z * offset.z);
  RotationAngle = OrbRadious > 0 ? 360.0f / (OrbRadious / sRandom) : 0.0f;
  phaseShift = r.range(0.0f, 1.0f);
  rDirection = r.range(0, 2) == 0 ? -1.0f : 1.0f;
  RotationAngle *= rDirection;
  // With a speed of 1 the frequency is held to 0.5 or less.
  if (NormalizeFrequency) hRFrequency = std::min(hRFrequency, sRandom * kFrequencyPerSpeed);
}

void float_control::update() {
  if (auto* input = world().findSystem<th::Input>(); input && input->getKeyDown(kNewMotionKey)) chooseMotion();
  transform().rotateAround(rCentre, th::Vector3::up(), RotationAngle * time().deltaTime);
  th::Vector3 p = transform().position();
  p.y = std::sin(static_cast<float>(time().time) * hRFrequency + phaseShift) * hRRange + hROffset;
  transform().setPosition(p);
  // rotateAround() also turns the object itself, so its starting rotation is put back.
  transform().setEulerAngles(StartRotation);
}

}  // namespace game
