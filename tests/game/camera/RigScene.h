#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/camera/CamCover.h"
#include "game/camera/Camer.h"
#include "game/camera/SmoothFollow.h"
#include "game/publisher/ClientIdeMessage.h"
#include "tests/support/TestWorld.h"

namespace game::testing {

/// A stage's camera rig as the scenes lay it out: the truck with the view anchors, CamObj with its
/// look rotator and chase point, the driver with its eye point, the main camera with its chase
/// follower, the host receiver, and "Canvas" carrying Camer. Physics and rendering are the real
/// services.
struct RigScene : ::testing::Test {
  th::testing::TestWorld tw;
  th::World& w = tw.world;
  th::GameObject* truck = nullptr;
  th::GameObject* camSol = nullptr;
  th::GameObject* camSearch = nullptr;
  th::GameObject* camHead = nullptr;
  th::GameObject* camObj = nullptr;
  th::GameObject* rotator = nullptr;
  th::GameObject* follower = nullptr;
  th::GameObject* driverHead = nullptr;
  th::GameObject* camera = nullptr;
  Camer* rig = nullptr;

  RigScene() {
    w.addSystem<th::PhysicsWorld>();
    w.addSystem<th::RenderSystem>();
    th::World::CreationBatch batch(w);
    w.createObject("ClientIdeMessage").addComponent<ClientIdeMessage>();
    truck = &w.createObject("Truck");
    truck->setTag("Player");
    camSol = &w.createObject("CamSolPos", &truck->transform());
    camSol->transform().setLocalPosition({0, 2, -4});
    camSearch = &w.createObject("CamSearchPos", &truck->transform());
    camSearch->transform().setLocalPosition({0, 3, 1});
    camSearch->transform().setLocalEulerAngles({20, 0, 0});
    camHead = &w.createObject("CamHeadPos", &truck->transform());
    camObj = &w.createObject("CamObj", &truck->transform());
    rotator = &w.createObject("CamRotator", &camObj->transform());
    follower = &w.createObject("CamFollower", &rotator->transform());
    auto& driver = w.createObject("Driver", &truck->transform());
    driver.setTag("Driver");
    driverHead = &w.createObject("DriverHeadCamera", &driver.transform());
    driverHead->transform().setLocalPosition({-0.5f, 2.2f, 1.5f});
    camera = &w.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<th::Camera>();
    camera->addComponent<SmoothFollow>();
    rig = &w.createObject("Canvas").addComponent<Camer>();
  }

  SmoothFollow& follow() { return *camera->getComponent<SmoothFollow>(); }
  th::Input& input() { return w.system<th::Input>(); }
  float yaw() const { return rotator->transform().localEulerAngles().y; }
};

}  // namespace game::testing
