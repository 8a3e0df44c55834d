/*
 * Advances a path fraction with frame time, places the object there and then turns it. The curve's
 * points are gathered afresh for each lookup, so moving a path object bends the curve at once.
 */
#include "game/camera/CamCast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Path.h"

namespace game {

th::Vector3 CamCast::pointAt(float t) const {
  std::vector<th::Vector3> points;
  points.reserve(Path.size());
  for (const auto& point : Path)
    if (point) points.push_back(point->transform().position());
  return th::catmullRomPoint(points, t);
}

void CamCast::update() {
  percent += speed * time().deltaTime;
  transform().setPosition(pointAt(percent));
  transform().lookAt(LookAtTarget ? LookAtTarget->transform().position() : pointAt(percent + kLookAhead));
}

}  // namespace game
