/*
 * Builds the rig that the camera tests share and keeps pointers to its parts. The constructor
 * makes the host receiver, the truck and the driver, hands the truck and a canvas to
 * buildCameraRig, then finds the created parts by name. The tests then advance time through tw and
 * read the results through these pointers and the small accessors.
 */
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
#include "game/camera/RigBuilder.h"
#include "game/camera/SmoothFollow.h"
#include "game/publisher/ClientIdeMessage.h"
#include "tests/support/TestWorld.h"

namespace game::testing {

/// A stage's camera rig as the scenes build it: the truck, the driver with its eye point, the host
/// receiver, and the rig from buildCameraRig. Physics and rendering are the real services.
struct RigScene : ::testing::Test {
  th::testing::TestWorld tw{{.physics = true, .render = true}};
  // Refers into tw, so tw must stay declared before it.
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
    // The batch spans the whole constructor, the builder's work included, and closes before a test
    // runs its first frame.
    th::World::CreationBatch batch(w);
    w.createObject("ClientIdeMessage").addComponent<ClientIdeMessage>();
    truck = &w.createObject("Truck");
    truck->setTag("Player");
    auto& driver = w.createObject("Driver", &truck->transform());
    driver.setTag("Driver");
    driverHead = &w.createObject("DriverHeadCamera", &driver.transform());
    driverHead->transform().setLocalPosition({-0.5f, 2.2f, 1.5f});
    rig = &buildCameraRig(w, *truck, w.createObject("Canvas"));
    // These names must match the ones buildCameraRig gives its objects.
    camSol = w.find("CamSolPos");
    camSearch = w.find("CamSearchPos");
    camHead = w.find("CamHeadPos");
    camObj = w.find("CamObj");
    rotator = w.find("CamRotator");
    follower = w.find("CamFollower");
    camera = w.find("Main Camera");
  }

  SmoothFollow& follow() { return *camera->getComponent<SmoothFollow>(); }
  th::Input& input() { return w.system<th::Input>(); }
  // Turns to the left wrap round: 35 degrees left reads as 325.
  float yaw() const { return rotator->transform().localEulerAngles().y; }
};

}  // namespace game::testing
