#pragma once
#include <array>

namespace th {
class OverlayPainter;
class World;
}  // namespace th

namespace app {

/// The F3 overlay: frame time and frames per second over the last second or so.
class FrameTimeOverlay {
public:
  void toggle() { shown_ = !shown_; }
  /// seconds: real time of the frame just run.
  void record(float seconds);
  void draw(th::World& world, th::OverlayPainter& painter) const;

private:
  static constexpr int kSamples = 60;
  std::array<float, kSamples> samples_{};
  int next_ = 0;
  int count_ = 0;
  bool shown_ = false;
};

}  // namespace app
