/*
 * Runs the winch as two states told apart by Connected. ConnectMe swaps the tapped tree and starts
 * a delayed attach, which sets Connected; from then on update shows the cable and checks its
 * limits while fixedUpdate applies the forces. Release clears Connected, and the next update turns
 * idle and resets cable, slider, indicator and sound.
 */
#include "game/logging/Hooker.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Slider.h"
#include "game/camera/Camer.h"
#include "game/camera/IKControl.h"
#include "game/logging/PressRelay.h"
#include "game/logging/TreeChanger.h"
#include "game/logging/TreeHookFinder.h"
#include "game/publisher/AdShow.h"

namespace game {
namespace {

IKControl* driverFigure(th::World& world) {
  th::GameObject* driver = world.findWithTag("Driver");
  return driver ? driver->getComponent<IKControl>() : nullptr;
}

}  // namespace

void Hooker::start() {
  th::World& w = world();
  if (Power) {
    auto* relay = Power->gameObject().getComponent<PressRelay>();
    if (!relay) relay = &Power->gameObject().addComponent<PressRelay>();
    // The listener keeps a Ref and tests it on each press, so a press after the winch is gone does
    // nothing.
    th::Ref<Hooker> self = this;
    relay->onDown.addListener([self] {
      if (self) AdShow::AdInGamePause(self->world());
    });
  } else {
    w.log().error("Hooker: no power slider");
  }
  Hook = w.findWithTag("HookPoint");
  if (Hook) {
    myAudio = Hook->getComponent<th::AudioSource>();
    if (myAudio) {
      myAudio->setSpatialBlend(0);
      myAudio->setClip(engineSound);
    }
    Truck = Hook->transform().root().gameObject().getComponent<th::Rigidbody>();
  } else {
    w.log().error("Hooker: no winch anchor tagged \"HookPoint\"");
  }
  myline = gameObject().getComponent<th::LineRenderer>();
  // A look-up by name finds only shown objects; the scene may hand over the hidden indicator itself.
  if (th::GameObject* wrench = w.find("Wrench")) Wrench = wrench;
}

void Hooker::ConnectMe(th::GameObject& tree) {
  if (IKControl* driver = driverFigure(world())) driver->HoldCrank();
  if (th::GameObject* canvas = world().find("Canvas")) {
    if (auto* rig = canvas->getComponent<Camer>()) {
      rig->Target = nullptr;
      rig->ActiveSelector(rig->lastState);
    }
  }
  if (auto* changer = gameObject().getComponent<TreeChanger>())
    changer->ChangeTree(tree);
  else
    world().log().error("Hooker: no TreeChanger beside the winch");
  // Hides the remaining markers at once; the finder deletes them after the attach and then shows
  // the container again.
  if (auto* finder = gameObject().getComponent<TreeHookFinder>(); finder && finder->TreePoints)
    finder->TreePoints->setActive(false);
  startSequence(attachAfterDelay());
}

// Takes the tree from the changer only after the wait, so a tree that vanished meanwhile leaves
// the winch unconnected. Trunk is null when the tree has no child or that child has no body; then
// only the truck is pulled.
th::Sequence Hooker::attachAfterDelay() {
  co_await th::waitSeconds(kConnectDelay);
  auto* changer = gameObject().getComponent<TreeChanger>();
  th::GameObject* tree = changer ? changer->BrandTree.get() : nullptr;
  if (!tree) co_return;
  Tree = tree;
  Trunk = tree->transform().childCount() > 0 ? tree->transform().child(0).gameObject().getComponent<th::Rigidbody>()
                                             : nullptr;
  if (auto* finder = gameObject().getComponent<TreeHookFinder>()) {
    finder->clean = true;
    // While Searching is set, driving on makes the finder press its own search button, and with
    // the winch connected that would release the cable.
    finder->Searching = false;
  }
  Connected = true;
}

void Hooker::Release() {
  Connected = false;
  if (IKControl* driver = driverFigure(world())) driver->ReleaseCrank();
}

void Hooker::update() {
  Multipler = Power ? Power->value() : 0;
  if (Connected && Tree && Hook)
    pull();
  else
    idle();
}

void Hooker::fixedUpdate() {
  if (!Connected || !Tree || !Hook) return;
  Multipler = Power ? Power->value() : 0;
  pullBodies(time().deltaTime);
}

// Pulls truck and trunk toward each other with equal and opposite forces. The direction is not
// normalised, so the pull grows with distance: 10 m apart, Force 1, slider 2 and dt 0.02 give 10 *
// 1 * 2 * 0.02 = 0.4.
void Hooker::pullBodies(float dt) {
  const th::Vector3 anchor = Hook->transform().position();
  const th::Vector3 tree = Tree->transform().position();
  if (Truck) Truck->addForceAtPosition((tree - anchor) * Force * Multipler * dt, anchor);
  if (Trunk) Trunk->addForceAtPosition((anchor - tree) * Force * Multipler * dt, tree + th::Vector3::up() * kPullHeight);
}

void Hooker::pull() {
  if (Wrench && !Wrench->activeSelf()) Wrench->setActive(true);
  if (myAudio) {
    if (!myAudio->isPlaying()) myAudio->play();
    // Slider 0 gives pitch 1, slider 5 gives 1.5.
    myAudio->setPitch(Multipler / kPitchDivisor + 1);
  }
  const th::Vector3 anchor = Hook->transform().position();
  const th::Vector3 tree = Tree->transform().position();
  if (myline) {
    myline->setPosition(0, anchor);
    myline->setPosition(1, tree);
  }
  const float length = th::Vector3::distance(anchor, tree);
  // Exactly 3 or 25 still holds. The return keeps the angle test below from releasing a second
  // time.
  if (length < kMinLength || length > kMaxLength) {
    Release();
    return;
  }
  if (th::Vector3::angle(Hook->transform().forward(), tree - anchor) > kMaxAngle) Release();
}

void Hooker::idle() {
  if (Connected) Release();  // the tree or the anchor is gone: nothing is left to pull
  if (myline) {
    myline->setPosition(0, th::Vector3::zero());
    myline->setPosition(1, th::Vector3::zero());
  }
  // Repeated every idle frame, so the slider cannot be preset and each new connection starts
  // without pull.
  if (Power) Power->setValue(0);
  if (Wrench && Wrench->activeSelf()) Wrench->setActive(false);
  if (myAudio && myAudio->isPlaying()) myAudio->stop();
}

}  // namespace game
