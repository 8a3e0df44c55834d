#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace th::testing {

/// A world with physics, stepped one fixed step per frame.
class PhysicsTest : public ::testing::Test {
protected:
  PhysicsTest() : physics(world.addSystem<PhysicsWorld>()) {}

  void steps(int count) {
    for (int i = 0; i < count; ++i) world.step(Time::kFixedStep);
  }
  GameObject& box(std::string name, Vector3 at, Vector3 size, bool trigger = false) {
    GameObject& o = world.createObject(std::move(name));
    o.transform().setPosition(at);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  /// A flat height field of `cells` x `cells` metres at height `height`, origin at (-cells/2, 0, -cells/2).
  GameObject& flatTerrain(float height = 0, int resolution = 33, float cells = 64) {
    GameObject& o = world.createObject("Terrain");
    o.transform().setPosition({-cells / 2, 0, -cells / 2});
    auto& t = o.addComponent<TerrainCollider>();
    t.resolution = resolution;
    t.size = {cells, 0, cells};
    t.heights.assign(static_cast<size_t>(resolution) * resolution, height);
    return o;
  }

  World world;
  PhysicsWorld& physics;
};

/// Counts the physics callbacks its object receives.
class Recorder : public Behaviour<Recorder> {
public:
  int enters = 0, exits = 0, collisions = 0;
  std::vector<std::string> others;
  std::vector<Collision> received;
  void onTriggerEnter(Collider& other) override {
    ++enters;
    others.push_back(other.name());
  }
  void onTriggerExit(Collider&) override { ++exits; }
  void onCollisionEnter(const Collision& c) override {
    ++collisions;
    received.push_back(c);
  }
};

}  // namespace th::testing
