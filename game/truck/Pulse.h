#pragma once
#include "engine/core/Component.h"

namespace game {

/// A continuous pulse on a warning: each axis of the local scale swings from its starting size
/// up by 30 % and back, for as long as the component is enabled.
class buttondikkat : public th::Behaviour<buttondikkat> {
public:
  static constexpr float kSwing = 0.3f;

  /// Starting local scale, taken on the first frame.
  float x = 1, y = 1, z = 1;

  void start() override;
  void update() override;
};

/// A short pulse on a changed value: half a second of quick swings (longer when `timer` is set
/// from outside), then the starting scale comes back and the component removes itself.
class dikkatGecici : public th::Behaviour<dikkatGecici> {
public:
  static constexpr float kFirstPulse = 0.5f;
  static constexpr float kSwing = 0.6f;
  static constexpr float kRate = 4;

  float x = 1, y = 1, z = 1;
  /// Copy of the starting scale.
  float sp = 1;
  /// Seconds of pulsing left.
  float timer = 0;
  /// The pulse has finished.
  bool yap = false;

  void start() override;
  void update() override;
};

}  // namespace game
