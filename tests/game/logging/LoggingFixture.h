#pragma once
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/camera/IKControl.h"
#include "game/logging/Hooker.h"
#include "game/logging/LoggingBuilder.h"
#include "game/logging/Targetter.h"
#include "game/logging/TreeChanger.h"
#include "game/logging/TreeHookFinder.h"
#include "tests/game/camera/CameraFixture.h"

namespace game::testing {

/// A logging stage: the camera rig scene plus the winch anchor on the truck (at (0, 1, 2), facing
/// +z), the truck's body and controller, the driver's hold points, the power slider, and the
/// logging tools from buildLoggingTools with a physics tree and a marker template.
struct LoggingScene : RigScene {
  static constexpr const char* kRigidTree = "Trees/RigidTree";
  static constexpr const char* kMarker = "UI/Targetter";
  static constexpr float kCanvasWidth = 1920, kCanvasHeight = 1080;

  th::GameObject* anchor = nullptr;
  th::Rigidbody* truckBody = nullptr;
  th::VehicleController* controller = nullptr;
  th::Slider* power = nullptr;
  th::GameObject* wrench = nullptr;
  th::GameObject* treePoints = nullptr;
  th::GameObject* wheelHold = nullptr;
  th::GameObject* crankHold = nullptr;
  IKControl* driver = nullptr;
  Hooker* winch = nullptr;
  TreeChanger* changer = nullptr;
  TreeHookFinder* finder = nullptr;

  LoggingScene() {
    auto& templates = w.system<th::Templates>();
    templates.add(kRigidTree, [](th::World& world, th::GameObject& root) {
      auto& trunk = world.createObject("Trunk", &root.transform());
      auto& body = trunk.addComponent<th::Rigidbody>();
      body.useGravity = false;
      body.mass = 50;
      trunk.addComponent<th::CapsuleCollider>();
    });
    templates.add(kMarker, [](th::World&, th::GameObject& root) {
      root.addComponent<th::RectBox>();
      root.addComponent<th::Button>();
      root.addComponent<Targetter>();
    });

    th::World::CreationBatch batch(w);
    truckBody = &truck->addComponent<th::Rigidbody>();
    truckBody->useGravity = false;
    truckBody->isKinematic = true;
    truck->addComponent<th::BoxCollider>();
    controller = &truck->addComponent<th::VehicleController>();
    anchor = &w.createObject("Hook", &truck->transform());
    anchor->setTag("HookPoint");
    anchor->transform().setLocalPosition({0, 1, 2});
    anchor->addComponent<th::AudioSource>();

    th::GameObject& figure = *w.findWithTag("Driver");
    wheelHold = &w.createObject("WheelHold", &figure.transform());
    crankHold = &w.createObject("CrankHold", &figure.transform());
    crankHold->transform().setLocalPosition({0.5f, 0, 0});
    auto& knob = w.createObject("Knob", &figure.transform());
    auto& hand = w.createObject("HandFollow", &figure.transform());
    driver = &figure.addComponent<IKControl>();
    driver->rightHandObj = wheelHold;
    driver->RightHandFollow = &hand;
    driver->GearKnob = &knob;
    driver->Crank = crankHold;

    wrench = &w.createObject("Wrench");
    th::GameObject& canvas = rig->gameObject();
    canvas.addComponent<th::RectBox>().setSizeDelta({kCanvasWidth, kCanvasHeight});
    power = &w.createObject("Power", &canvas.transform()).addComponent<th::Slider>();
    power->setRange(0, 10);
    LoggingToolsDef def;
    def.rigidTree = kRigidTree;
    def.marker = kMarker;
    def.power = power;
    def.force = 100;
    def.motorSound = std::make_shared<th::AudioClip>("winch", std::vector<int16_t>(44100, 0), 1, 44100);
    winch = &buildLoggingTools(w, canvas, def);
    changer = canvas.getComponent<TreeChanger>();
    finder = canvas.getComponent<TreeHookFinder>();
    treePoints = w.find("TreePoints");
  }

  th::Vector3 anchorPosition() const { return anchor->transform().position(); }

  /// A standing tree (tagged "Tree", with its capsule) at a world point.
  th::GameObject& standingTree(th::Vector3 at, const char* name = "Pine") {
    auto& tree = w.createObject(name);
    tree.setTag("Tree");
    tree.addComponent<th::CapsuleCollider>();
    tree.transform().setPosition(at);
    return tree;
  }

  /// A standing tree `metres` from the anchor, `degrees` off its forward direction (to the right).
  th::GameObject& treeAhead(float metres, float degrees = 0) {
    const th::Vector3 direction = th::Quaternion::euler(0, degrees, 0) * th::Vector3::forward();
    return standingTree(anchorPosition() + direction * metres);
  }

  /// Taps a tree's marker as the winch sees it and waits until the cable has taken hold.
  void connectTo(th::GameObject& tree) {
    winch->ConnectMe(tree);
    tw.gameSeconds(Hooker::kConnectDelay + 0.05);
  }
};

}  // namespace game::testing
