/*
 * Runs the tree search around one button, which the key and the drive-off timer also call. A
 * search switches the camera and creates markers under TreePoints; the markers later hand their
 * trees to the winch. Removal is spread over frames: others only set clean, and update does the
 * deleting.
 */
#include "game/logging/TreeHookFinder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/vehicle/VehicleController.h"
#include "game/camera/Camer.h"
#include "game/camera/SmoothFollow.h"
#include "game/logging/Hooker.h"
#include "game/logging/Targetter.h"
#include "game/publisher/AdShow.h"
#include "game/truck/Pulse.h"

namespace game {
namespace {

Camer* cameraRig(th::World& world) {
  th::GameObject* canvas = world.find("Canvas");
  return canvas ? canvas->getComponent<Camer>() : nullptr;
}

}  // namespace

void TreeHookFinder::start() {
  if (!TruckHook) TruckHook = world().findWithTag("HookPoint");
  if (TruckHook && !car) car = TruckHook->transform().root().gameObject().getComponent<th::VehicleController>();
  if (!TruckHook) world().log().error("TreeHookFinder: no winch anchor tagged \"HookPoint\"");
}

// Picks one of three actions, in this order: release a connected cable, leave the search view, or
// start a search. Leaving depends on the camera tracking HeadSearch with its follower enabled, not
// on Searching, so with another target a press searches again.
void TreeHookFinder::TreeSearchButton() {
  th::World& w = world();
  AdShow::AdInGamePause(w);
  Camer* rig = cameraRig(w);
  auto* winch = gameObject().getComponent<Hooker>();
  if (winch && winch->Connected) {
    winch->Release();
    Searching = false;
  } else if (rig && rig->Target && rig->Target == rig->HeadSearch && rig->smooth && rig->smooth->enabled()) {
    rig->ActiveSelector(rig->lastState);
    clean = true;
    Searching = false;
  } else {
    SearchForTrees();
  }
  if (myAudio && OnOff) myAudio->playOneShot(OnOff);
}

void TreeHookFinder::SearchForTrees() {
  th::World& w = world();
  timer = 0;
  Searching = true;
  if (Camer* rig = cameraRig(w)) rig->ActiveSelector(Camer::kSearch);
  Trees.clear();
  for (th::GameObject* tree : w.findAllWithTag("Tree")) Trees.emplace_back(tree);
  if (!TruckHook) return;
  auto* templates = w.findSystem<th::Templates>();
  const th::Transform& anchor = TruckHook->transform();
  for (const auto& tree : Trees) {
    const th::Vector3 toTree = tree->transform().position() - anchor.position();
    // Both limits are exclusive: a tree 10 m ahead and 10 m to the side, level with the anchor, is
    // about 14.1 m away at 45 degrees and gets a marker, while one at exactly 25 m does not.
    if (toTree.magnitude() >= kReach || th::Vector3::angle(anchor.forward(), toTree) >= kCone) continue;
    th::Transform* parent = TreePoints ? &TreePoints->transform() : nullptr;
    th::GameObject* marker = templates ? templates->instantiate(TargetterObj, parent)
                             : TargetterObj.object ? &w.instantiate(*TargetterObj.object, parent)
                                                   : nullptr;
    if (!marker) {
      w.log().error("TreeHookFinder: no marker template");
      // Every tree uses the same template, so the rest would fail too.
      return;
    }
    if (auto* targetter = marker->getComponent<Targetter>()) targetter->WorldObject = tree;
    marker->addComponent<buttondikkat>();
  }
}

void TreeHookFinder::update() {
  th::World& w = world();
  if (auto* input = w.findSystem<th::Input>(); input && input->getKeyDown("f")) TreeSearchButton();
  // Three markers take three frames to go; the fourth finds the container empty, ends the cleaning
  // and shows it again, which undoes the hiding by the winch.
  if (clean) {
    if (TreePoints && TreePoints->transform().childCount() > 0) {
      w.destroy(TreePoints->transform().child(0).gameObject());
    } else {
      clean = false;
      if (TreePoints) TreePoints->setActive(true);
    }
  }
  if (Searching && car && car->gasInput > 0 && car->speed > kDrivingSpeed) {
    // Time adds up over separate bursts: two drives of 0.6 s end the search even with a stop
    // between them, since only a new search resets the timer.
    timer += time().deltaTime;
    if (timer > kDriveOffSeconds) TreeSearchButton();
  }
}

}  // namespace game
