/*
 * Keeps the finish guidance current each frame by measuring from the truck to the zone held in
 * Goal. update() drops a goal that is gone or inactive and lets findGoal() search again at
 * intervals; with both goal and truck known it writes the distance, then hands over to
 * pointArrow() and placeFlag(). Those two look up the main camera themselves and leave their
 * widget as it is when something they need is absent.
 */
#include "game/stage/GoalPointer.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "game/camera/MainCamera.h"
#include "game/stage/StageZones.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

namespace {

float groundDistance(th::Vector3 a, th::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
// Degrees from +z towards +x, so {1, 0, 0} gives 90; height is ignored.
float headingOf(th::Vector3 v) { return std::atan2(v.x, v.z) * th::mathf::Rad2Deg; }

template <typename T>
void show(const th::Ref<T>& part, bool visible) {
  if (part && part->gameObject().activeSelf() != visible) part->gameObject().setActive(visible);
}

}  // namespace

void GoalPointer::findGoal() {
  // Rearmed before the early return, so a search that finds no truck also waits the full interval.
  rescan_ = kRescanSeconds;
  if (!truck_) truck_ = world().findWithTag(TRK_CarControllerV3::kPlayerTag);
  if (!truck_) return;
  const th::Vector3 at = truck_->transform().position();
  Goal = {};
  float best = th::mathf::Infinity;
  for (LevelFinisher* zone : world().findObjectsOfType<LevelFinisher>()) {
    const float d = groundDistance(zone->transform().position(), at);
    if (d < best) {
      best = d;
      Goal = th::Ref<th::GameObject>(zone->gameObject());
    }
  }
}

void GoalPointer::update() {
  if (!Goal || !Goal->activeInHierarchy()) {
    Goal = {};
    // rescan_ starts at 0, so the first frame without a goal searches at once.
    rescan_ -= time().deltaTime;
    if (rescan_ <= 0) findGoal();
  }
  const bool known = Goal && truck_;
  show(Arrow, known);
  show(Distance, known);
  if (!known) {
    show(Flag, false);
    // Negative tells readers of distance() that there is nothing to measure.
    distance_ = -1;
    return;
  }
  const th::Vector3 goal = Goal->transform().position();
  distance_ = groundDistance(goal, truck_->transform().position());
  if (Distance) Distance->text = std::to_string(static_cast<int>(std::lround(distance_))) + " m";
  pointArrow(goal);
  const th::Transform* beacon = Goal->transform().find(BeaconName);
  placeFlag((beacon ? beacon->position() : goal) + th::Vector3{0, beaconHeight, 0});
}

void GoalPointer::pointArrow(const th::Vector3& goal) {
  th::Camera* camera = findMainCamera(world());
  if (!Arrow || !camera) return;
  const th::Transform& eye = camera->transform();
  // With the camera heading 30 and the finish at 75, turn is 45 and the arrow's z angle becomes
  // -45.
  const float turn = th::mathf::deltaAngle(headingOf(eye.forward()), headingOf(goal - eye.position()));
  // Screen angles turn counter-clockwise; a finish to the right turns the arrow clockwise.
  Arrow->transform().setLocalEulerAngles({0, 0, -turn});
}

void GoalPointer::placeFlag(const th::Vector3& beacon) {
  th::Camera* camera = findMainCamera(world());
  const th::RectBox* canvas = transform().root().gameObject().getComponent<th::RectBox>();
  if (!Flag || !camera || !canvas) return;
  const ScreenSpot spot = screenSpot(*camera, beacon, canvas->rect(), FlagInset);
  ahead_ = spot.ahead;
  flagAt_ = spot.position;
  show(Flag, spot.ahead);
  if (spot.ahead) Flag->setAnchoredPosition(spot.position);
}

}  // namespace game
