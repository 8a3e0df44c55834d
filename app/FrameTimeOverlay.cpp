/*
 * Keeps the latest 60 frame times in a ring and prints their mean, their worst and the rate they
 * amount to. Recording goes on while the overlay is hidden, so the figures are ready as soon as it
 * is toggled on.
 */
#include "app/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/gl/GlRenderer.h"

namespace app {

void FrameTimeOverlay::record(float seconds) {
  samples_[next_] = seconds;
  next_ = (next_ + 1) % kSamples;
  // Until the ring is full, only slots 0 to count_ - 1 hold samples, and draw reads just those;
  // afterwards the oldest sample is overwritten.
  count_ = std::min(count_ + 1, kSamples);
}

void FrameTimeOverlay::draw(th::World&, th::OverlayPainter& painter) const {
  if (!shown_ || count_ == 0) return;
  float sum = 0, worst = 0;
  for (int i = 0; i < count_; ++i) {
    sum += samples_[i];
    worst = std::max(worst, samples_[i]);
  }
  const float mean = sum / static_cast<float>(count_);
  char line[96];
  // The rate comes from the mean time: 0.02 s prints as 20.0 ms and 50 fps. A mean of zero prints
  // 0 fps instead of dividing by it.
  std::snprintf(line, sizeof line, "%.1f ms  (worst %.1f ms)  %.0f fps", mean * 1000.0f, worst * 1000.0f,
                mean > 0 ? 1.0f / mean : 0.0f);
  constexpr int kTextSize = 18;
  painter.quad(8, 8, painter.measure(line, kTextSize) + 16, 30, th::Color{0, 0, 0, 0.6f});
  painter.text(line, 16, 16, kTextSize, th::Color::white());
}

}  // namespace app
