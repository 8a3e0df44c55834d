/*
 * Places a tree marker over its tree every frame, removes it when the tree leaves the range of the
 * anchor, and hands the tree to the winch on a tap. The search sets WorldObject after creating the
 * marker; until then, or once the tree is gone, both update and Connect do nothing.
 */
#include "game/logging/Targetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectBox.h"
#include "game/camera/MainCamera.h"
#include "game/logging/Hooker.h"
#include "game/publisher/AdShow.h"

namespace game {

void Targetter::start() {
  CanvasRect = transform().root().gameObject().getComponent<th::RectBox>();
  if (!UI_Element) UI_Element = gameObject().getComponent<th::RectBox>();
  truck = world().findWithTag("HookPoint");
}

void Targetter::update() {
  if (!WorldObject) return;
  const th::Vector3 tree = WorldObject->transform().position();
  th::Camera* camera = findMainCamera(world());
  if (camera && UI_Element && CanvasRect) {
    UI_Element->setAnchoredPosition(screenSpot(*camera, tree, CanvasRect->rect(), Keep).position);
  }
  // Without an anchor the marker still follows its tree but is not removed by distance or angle.
  if (!truck) return;
  const th::Transform& anchor = truck->transform();
  const th::Vector3 toTree = tree - anchor.position();
  if (toTree.magnitude() > kKeepReach || th::Vector3::angle(anchor.forward(), toTree) > kKeepCone)
    world().destroy(gameObject());
}

void Targetter::Connect() {
  if (!WorldObject) return;
  AdShow::AdInGamePause(world());
  th::GameObject* canvas = world().find("Canvas");
  Hooker* winch = canvas ? canvas->getComponent<Hooker>() : nullptr;
  if (winch)
    winch->ConnectMe(*WorldObject);
  else
    world().log().error("Targetter: no winch on \"Canvas\"");
}

}  // namespace game
