/*
 * Slides a chase point sideways while a countdown runs and eases it back to its parent's origin
 * afterwards. onTriggerEnter only sets the countdown, while update spends it and does the moving,
 * so another contact during a slide restarts the full time. With `work` off, update pins the point
 * at the origin instead.
 */
#include "game/camera/CamCover.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/story/TextTrigger.h"

namespace game {
namespace {
constexpr float kSlideRate = 2;
}

void CamCover::start() {
  th::GameObject& self = gameObject();
  auto& sphere = self.addComponent<th::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = kSphereRadius;
  auto& body = self.addComponent<th::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  myf = world().find("CamFollower");
  pl = world().findWithTag("Player");
  work = true;
}

void CamCover::onTriggerEnter(th::Collider& other) {
  th::GameObject& object = other.gameObject();
  // Comparing roots exempts colliders on the truck's children too, provided the tagged object is
  // itself the root of its hierarchy.
  if (pl && &object.transform().root().gameObject() == pl.get()) return;
  if (object.getComponent<TextTrigger>() || object.compareTag("Tree")) return;
  timer = kAsideSeconds;
}

void CamCover::update() {
  if (!myf) return;
  th::Transform& follower = myf->transform();
  const float dt = time().deltaTime;
  if (!work) {
    // Switched off, the point jumps home without easing, and the countdown is cleared so an old
    // bump cannot resume once `work` is true again.
    follower.setLocalPosition(th::Vector3::zero());
    timer = 0;
    return;
  }
  if (timer > 0) {
    timer -= dt;
    if (follower.localPosition().x != kAsideOffset)
      follower.setLocalPosition(th::Vector3::lerp(follower.localPosition(), {kAsideOffset, 0, 0}, th::mathf::frameShare(kSlideRate, dt)));
  } else if (follower.localPosition() != th::Vector3::zero()) {
    follower.setLocalPosition(th::Vector3::lerp(follower.localPosition(), th::Vector3::zero(), th::mathf::frameShare(kSlideRate, dt)));
  }
}

}  // namespace game
