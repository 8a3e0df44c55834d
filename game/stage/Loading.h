#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace th {
class Image;
class Slider;
}  // namespace th

namespace game {

/// Both loaders fill their bar by `speed` every 0.1 s of real time (it runs while paused).
inline constexpr float kLoaderSpeed = 0.1f;
inline constexpr double kLoaderStepSeconds = 0.1;

/// The loading scene every stage start, restart, next stage and return to the menu passes:
/// about one second of bar, then build position "LoadLevel" + 1 in the background.
class Loading : public th::Behaviour<Loading> {
public:
  th::Ref<th::Slider> slider;
  float speed = kLoaderSpeed;
  th::Ref<th::Image> LoadBar;

  void awake() override;
  /// Opens build position "LoadLevel" + 1 in the background.
  void GoMain();
};

/// The launch loader between the start scene and the menu; writes the first-launch values.
class LoadNextLevel : public th::Behaviour<LoadNextLevel> {
public:
  th::Ref<th::Slider> slider;
  float speed = kLoaderSpeed;

  void awake() override;
  /// Opens "Menu".
  void GoMain();
};

/// Fills `slider` from its value to 1 by `speed` per 0.1 s of real time, then runs `done`.
th::Sequence loaderProgress(th::Ref<th::Slider> slider, float speed, std::function<void()> done);

}  // namespace game
