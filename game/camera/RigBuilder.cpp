/*
 * Creates the rig's objects under the names that Camer and SmoothFollow later search for, so a
 * name changed here has to change there too.
 */
#include "game/camera/RigBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/camera/Camer.h"
#include "game/camera/SmoothFollow.h"

namespace game {

Camer& buildCameraRig(th::World& world, th::GameObject& truck, th::GameObject& canvas, const CameraRigDef& def) {
  th::Transform& body = truck.transform();
  world.createObject("CamSolPos", &body).transform().setLocalPosition(def.chaseAnchor);
  th::GameObject& search = world.createObject("CamSearchPos", &body);
  search.transform().setLocalPosition(def.searchAnchor);
  search.transform().setLocalEulerAngles(def.searchAngles);
  // Left without a pose, since Camer::start copies one from CamSearchPos.
  world.createObject("CamHeadPos", &body);
  th::GameObject& anchor = world.createObject("CamObj", &body);
  // Has to be the first child of CamObj, because Camer takes child 0 as its look rotator. The
  // follower's target hangs below it, so turning the rotator also swings the chase camera.
  th::GameObject& rotator = world.createObject("CamRotator", &anchor.transform());
  world.createObject(SmoothFollow::kDefaultTarget, &rotator.transform());

  // Has no parent, as the follower places it in world space; only the driver view attaches it to
  // the rotator.
  th::GameObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<th::Camera>();
  auto& follow = camera.addComponent<SmoothFollow>();
  follow.heightDamping = def.heightDamping;
  follow.rotationDamping = def.rotationDamping;

  auto& rig = canvas.addComponent<Camer>();
  rig.smooth = follow;
  return rig;
}

}  // namespace game
