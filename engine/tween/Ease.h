#pragma once

namespace th {

/// Easing curves for tweens: linear, quad, cubic, quint, back and bounce, each in, out and in-out.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The eased fraction for t in [0, 1]; every curve gives 0 at 0 and 1 at 1 (back overshoots between).
float evaluateEase(Ease ease, float t);

}  // namespace th
