#include "game/camera/ScreenSpot.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace game {

ScreenSpot screenSpot(const th::Camera& camera, th::Vector3 world, const th::Rect& canvas, const ScreenInset& keep) {
  const th::Vector3 view = camera.worldToViewportPoint(world);
  const float w = canvas.width, h = canvas.height;
  const th::Vector2 free{view.x * w - w / 2, view.y * h - h / 2};
  // A small canvas keeps the spot in the middle of what is left rather than past both edges.
  const float xLow = -w / 2 + keep.left, xHigh = std::max(xLow, w / 2 - keep.right);
  const float yLow = -h / 2 + keep.bottom, yHigh = std::max(yLow, h / 2 - keep.top);
  ScreenSpot spot;
  spot.ahead = view.z > 0;
  spot.position = {std::clamp(free.x, xLow, xHigh), std::clamp(free.y, yLow, yHigh)};
  spot.held = spot.position.x != free.x || spot.position.y != free.y;
  return spot;
}

}  // namespace game
