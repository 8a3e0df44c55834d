/*
 * Swaps a standing tree for a copy of the physics template: it reads the old pose, creates the
 * copy, places it and then destroys the original. BrandTree passes the copy on to the winch's
 * delayed attach.
 */
#include "game/logging/TreeChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace game {

th::GameObject* TreeChanger::ChangeTree(th::GameObject& current) {
  th::World& w = world();
  auto* templates = w.findSystem<th::Templates>();
  th::GameObject* source = templates ? templates->resolve(RigidTree) : RigidTree.object.get();
  if (!source) {
    w.log().error("TreeChanger: no physics tree template; \"" + current.name() + "\" stays as it is");
    return nullptr;
  }
  th::Transform& old = current.transform();
  const th::Vector3 scale = old.localScale();
  const th::Vector3 localPosition = old.localPosition();
  const th::Vector3 localAngles = old.localEulerAngles();
  th::Transform* parent = old.parent();

  if (auto* capsule = current.getComponent<th::CapsuleCollider>()) w.destroy(*capsule);
  // The scale is written to the template itself before copying, and stays there until the next
  // replacement overwrites it.
  source->transform().setLocalScale(scale);
  th::GameObject& copy = templates ? *templates->instantiate(RigidTree, old.position(), th::Quaternion::identity())
                                   : w.instantiate(*source, old.position(), th::Quaternion::identity());
  // The parent comes first because the position and angles set next are relative to it.
  copy.transform().setParent(parent);
  copy.transform().setLocalPosition(localPosition);
  copy.transform().setLocalEulerAngles(localAngles);
  w.destroy(current);
  BrandTree = copy;
  return &copy;
}

}  // namespace game
