/*
 * Runs a camera rig in which an anchor object moves and the camera either trails it or hangs
 * beneath it. ActiveSelector sets up a view by choosing the goal, the parents and the follower's
 * state. After that, update eases CamObj towards Target each frame and turns CamRotator by drag or
 * spring-back. In the driver view Target is empty, the follower is off and the anchor sits under
 * an eye point, so nothing glides. start has to run first, because it finds the scene objects that
 * the other methods test before use.
 */
#include "game/camera/Camer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/camera/CamCaster.h"
#include "game/camera/CamCover.h"
#include "game/camera/MainCamera.h"
#include "game/camera/SmoothFollow.h"
#include "game/publisher/AdShow.h"

namespace game {
namespace {

// Below these gaps, in metres and degrees, the anchor takes its goal's pose at once instead of
// easing on.
constexpr float kAnchorSnapDistance = 0.05f;
constexpr float kAnchorSnapAngle = 3;
constexpr float kAnchorMoveRate = 5;
constexpr float kAnchorTurnRate = 10;
// The driver view's look limits: 35 degrees either side of straight ahead.
constexpr float kLeftZoneStart = 320, kLeftLimit = 325, kFullTurn = 360;
constexpr float kRightZoneEnd = 40, kRightLimit = 35, kRightFloor = -1;
constexpr float kHalfTurn = 180;
// The look turns with the finger: a pixel turns it as far as a 60 fps frame's time, at any rate.
constexpr float kDegreesPerPixel = 1.0f / 60;

// Returns null after logging, so start can carry on with whichever objects do exist.
th::GameObject* findLogged(th::World& world, const char* name) {
  th::GameObject* found = world.find(name);
  if (!found) world.log().error(std::string("Camer: scene object \"") + name + "\" is missing");
  return found;
}

void setFollowerOn(SmoothFollow* follower, bool on) {
  if (follower) follower->setEnabled(on);
}

}  // namespace

CamCover* Camer::cover() const { return cover_.get(); }

th::GameObject* Camer::mainCameraObject() {
  th::Camera* camera = findMainCamera(world());
  return camera ? &camera->gameObject() : nullptr;
}

// Without an input system this is a constant zero, so a drag then measures no movement.
th::Vector3 Camer::touchPosition() {
  auto* input = world().findSystem<th::Input>();
  const th::Vector2 p = input ? input->pointerPosition() : th::Vector2{};
  return {p.x, p.y, 0};
}

void Camer::start() {
  th::World& w = world();
  CamObj = findLogged(w, "CamObj");
  if (th::GameObject* camera = mainCameraObject()) {
    cover_ = &camera->addComponent<CamCover>();
    camera->addComponent<CamCaster>();
    if (!smooth) smooth = camera->getComponent<SmoothFollow>();
  } else {
    w.log().error("Camer: the scene has no main camera");
  }
  if (!smooth) w.log().error("Camer: no chase follower on the main camera");

  HeadSearch = findLogged(w, "CamSearchPos");
  CamSol = findLogged(w, "CamSolPos");
  CamTop = findLogged(w, "CamHeadPos");
  // The rig builder gives CamHeadPos no position of its own, so the close view's anchor copies the
  // search anchor's pose here, once.
  if (CamTop && HeadSearch)
    CamTop->transform().setPositionAndRotation(HeadSearch->transform().position(), HeadSearch->transform().rotation());
  if (w.findWithTag("Driver")) DriverHead = w.find("DriverHeadCamera");
  if (CamObj && CamObj->transform().childCount() > 0) CamRotator = &CamObj->transform().child(0).gameObject();

  ActiveSelector(kChase);

  if (DriverHead) {
    // The spare eye rides on the truck, so the driver view still works when the head is hidden.
    th::Transform& head = DriverHead->transform();
    th::GameObject& spare = w.createObject("headyedek", &head.root());
    // The drop is taken along world y: an eye at height 2.0 gives a spare eye at 1.6.
    spare.transform().setPosition(head.position() - th::Vector3{0, kSpareEyeDrop, 0});
    // Faces the spare eye along the root's own forward direction, whatever way the head is turned
    // at this moment.
    spare.transform().setLocalRotation(th::Quaternion::identity());
    headyedek = spare;
  }

  // Puts the chase framing back to the constants and writes it to the follower again, because the
  // chase view was selected above with whatever these fields held before.
  startdist = kChaseDistance;
  startheight = kChaseHeight;
  if (smooth) {
    smooth->distance = startdist;
    smooth->height = startheight;
  }
}

void Camer::ActiveSelector(int x) {
  th::GameObject* camera = mainCameraObject();
  if (x == kDriver) {
    lastState = kDriver;
    Target = nullptr;
    setFollowerOn(smooth.get(), false);
    if (camera && CamRotator) camera->transform().setParent(&CamRotator->transform(), false);
    if (camera) camera->transform().setLocalPose(th::Vector3::zero(), th::Quaternion::identity());
    // A hidden head is still a valid reference, so its active state is checked as well before
    // falling back to the spare eye.
    th::GameObject* eye = DriverHead && DriverHead->activeInHierarchy() ? DriverHead.get() : headyedek.get();
    if (CamObj && eye) {
      CamObj->transform().setParent(&eye->transform(), false);
      CamObj->transform().setLocalPose(th::Vector3::zero(), th::Quaternion::identity());
    } else if (!eye) {
      world().log().warning("Camer: driver view without a driver's eye point");
    }
    return;
  }

  // Every view but the driver's passes through here, which undoes the driver set-up: the follower
  // runs again, the camera leaves the rotator and the anchor returns from the eye to the parent of
  // CamSol.
  setFollowerOn(smooth.get(), true);
  if (camera) camera->transform().setParent(nullptr);
  if (CamObj && CamSol) CamObj->transform().setParent(CamSol->transform().parent());

  // Returns before lastState is written, so that field still names the view in use before the
  // search.
  if (x == kSearch) {
    Target = HeadSearch;
    if (smooth) {
      smooth->distance = kNearDistance;
      smooth->height = kNearHeight;
    }
    return;
  }
  lastState = x;
  if (x == kClose) {
    Target = CamTop;
    if (smooth) {
      smooth->distance = kNearDistance;
      smooth->height = kNearHeight;
    }
  } else if (x == kChase) {
    Target = CamSol;
    if (cover_) cover_->work = true;
    if (smooth) {
      smooth->distance = startdist;
      smooth->height = startheight;
    }
  }
}

// Reads the current view from Target, not from lastState. The driver view has no Target and is
// recognised by its disabled follower, which is why that test comes last.
void Camer::CamChanger() {
  AdShow::AdInGamePause(world());
  // Bump avoidance stays off unless the step below lands in the chase view, where ActiveSelector
  // turns it on again.
  if (cover_) cover_->work = false;
  if (Target && Target == HeadSearch) return;
  if (Target && Target == CamSol)
    ActiveSelector(kClose);
  else if (Target && Target == CamTop)
    ActiveSelector(kDriver);
  else if (smooth && !smooth->enabled())
    ActiveSelector(kChase);
}

void Camer::StartCounting() {
  // Measuring from the press point keeps the first frame of a drag from jumping by the distance to
  // an older touch.
  startPos = touchPosition();
  Clicked = true;
  // The delay is set on press, but update does not count it down while Clicked is true, so in
  // effect it runs from the release.
  Counter = kSpringBackDelay;
}

void Camer::StopCount() { Clicked = false; }

void Camer::update() {
  const float dt = time().deltaTime;
  if (auto* input = world().findSystem<th::Input>(); input && input->getKeyDown("x")) ActiveSelector(kDriver);
  // Comes before the rotator check, so the anchor still glides in a scene that has no rotator.
  followAnchor(dt);
  if (!CamRotator) return;
  if (Clicked) {
    drag();
  } else if (Counter > 0) {
    Counter -= dt;
  } else {
    springBack(dt);
  }
}

// Position and rotation ease independently, and each snaps once it is close, since a repeated lerp
// would only approach the goal. For example, an anchor 4 cm away but turned by 10 degrees takes
// the position at once and goes on turning.
void Camer::followAnchor(float dt) {
  if (!Target || !CamObj) return;
  th::Transform& anchor = CamObj->transform();
  const th::Transform& goal = Target->transform();
  if (th::Vector3::distance(anchor.position(), goal.position()) > kAnchorSnapDistance)
    anchor.setPosition(th::Vector3::lerp(anchor.position(), goal.position(), th::mathf::frameShare(kAnchorMoveRate, dt)));
  else
    anchor.setPosition(goal.position());
  // Only the forward directions are compared, so a pure roll difference counts as zero and is
  // taken over at once.
  if (th::Vector3::angle(anchor.forward(), goal.forward()) > kAnchorSnapAngle)
    anchor.setRotation(th::Quaternion::lerp(anchor.rotation(), goal.rotation(), th::mathf::frameShare(kAnchorTurnRate, dt)));
  else
    anchor.setRotation(goal.rotation());
}

void Camer::drag() {
  const th::Vector3 touch = touchPosition();
  // Moving the finger left gives a positive value: 60 pixels to the left add 60 / 60 = 1 degree of
  // yaw.
  const float d = startPos.x - touch.x;
  th::Transform& rotator = CamRotator->transform();
  float yaw = rotator.localEulerAngles().y + d * kDegreesPerPixel;
  if (lastState == kDriver) {
    // The limits rely on angles read as 0 to 360, where left of centre is just under 360. A yaw of
    // 322 becomes 325 and one of 38 becomes 35. The floor of -1 lets a leftward turn cross zero,
    // after which the angle reads as 359 and falls in the left zone.
    if (yaw > kLeftZoneStart && yaw < kFullTurn)
      yaw = th::mathf::clamp(yaw, kLeftLimit, kFullTurn);
    else if (yaw < kRightZoneEnd)
      yaw = th::mathf::clamp(yaw, kRightFloor, kRightLimit);
  }
  rotator.setLocalEulerAngles({0, yaw, 0});
  // Moving the reference point along makes the next frame measure only its own movement.
  startPos = touch;
}

// Turns at a constant speed and not by a share of the remainder: from 350 degrees the goal is 360,
// reached in a quarter of a second at 40 degrees per second.
void Camer::springBack(float dt) {
  th::Transform& rotator = CamRotator->transform();
  const float yaw = rotator.localEulerAngles().y;
  if (yaw == 0) return;
  // Past half a turn the short way home is on through 360.
  const float home = yaw <= kHalfTurn ? 0 : kFullTurn;
  const float next = th::mathf::moveTowards(yaw, home, kSpringBackSpeed * dt);
  // Writing identity on arrival, not 360 degrees, makes the yaw read as zero, so the early return
  // above ends the work.
  rotator.setLocalRotation(next == home ? th::Quaternion::identity() : th::Quaternion::euler(0, next, 0));
}

}  // namespace game
