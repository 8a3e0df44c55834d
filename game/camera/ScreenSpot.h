#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace th {
class Camera;
}

namespace game {

/// Canvas units kept clear along each edge of the screen (the cab's controls, the dashboard).
struct ScreenInset {
  float left = 0, right = 0, bottom = 0, top = 0;
};

/// Where a world point shows on a canvas whose box is `canvas` (canvas units, centred).
struct ScreenSpot {
  /// From the canvas centre, held inside the canvas less `keep`.
  th::Vector2 position;
  /// The point lies in front of the camera.
  bool ahead = false;
  /// The point fell outside the kept area and was moved to its edge.
  bool held = false;
};

/// Projects `world` with `camera` onto the canvas and keeps the spot inside the canvas less `keep`.
ScreenSpot screenSpot(const th::Camera& camera, th::Vector3 world, const th::Rect& canvas, const ScreenInset& keep);

}  // namespace game
