#include <cmath>

#include "content/models/Models.h"
#include "content/scenery/Props.h"
#include "content/scenery/Scenery.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Templates.h"
#include "game/camera/MenuDressing.h"
#include "game/camera/MertuIkControl.h"
#include "game/terrain/float_control.h"

namespace content::scenery {

namespace {

using th::Vector3;

const th::Color kCrowBlack{0.08f, 0.08f, 0.1f, 1};
const th::Color kBeak{0.25f, 0.22f, 0.15f, 1};
const th::Color kLampHousing{0.15f, 0.15f, 0.16f, 1};
const th::Color kLampLens{1.0f, 0.92f, 0.6f, 1};
const th::Color kCapSteel{0.3f, 0.3f, 0.32f, 1};
const th::Color kMorningGrass{0.36f, 0.5f, 0.27f, 1};
const th::Color kMorningSun{1.0f, 0.9f, 0.75f, 1};

/// The title shot: from the front left, a little below the cab roof, the truck left of centre
/// so the shell's columns frame it.
constexpr Vector3 kCameraAt{-13, 2.6f, 14};
constexpr Vector3 kCameraLooksAt{1.2f, 2.6f, 0.2f};
constexpr float kCameraFov = 42;
/// Degrees about Y from the truck to the camera: the forest leaves this way open.
constexpr float kCameraBearing = -42;
constexpr Vector3 kSunAngles{28, 130, 0};
constexpr float kGroundSize = 400, kTrackWidth = 6;

/// Yaven stands before the truck's front corner facing the camera, clear of the menu's play
/// button, her right hand resting at her side.
constexpr Vector3 kFigureAt{2.2f, 0, 5.6f};
constexpr float kFigureYaw = kCameraBearing;
constexpr Vector3 kHandAtRest{2.46f, 0.95f, 5.83f};
/// The crow circles this point at the radius it starts from.
constexpr Vector3 kCrowCentre{8, 0, -14};
constexpr Vector3 kCrowStart{8, 8.5f, -1};

/// The exhaust's rain cap, hinged on its back edge above the pipe (our model's exhaust tip).
constexpr Vector3 kRainCapAt{0.95f, 3.67f, 1.45f};
constexpr float kRainCapSide = 0.3f, kRainCapThickness = 0.03f, kRainCapMass = 0.3f;
constexpr float kRainCapMotorSpeed = -400, kRainCapMotorTorque = 1;
constexpr Vector3 kRoofLampAt{0.7f, 3.35f, 3.1f};

th::MeshPtr crowMesh() {
  th::MeshBuilder b;
  b.sphere(0.16f, 3, 6, {{0, 0, 0}, th::Quaternion::identity(), {0.8f, 0.7f, 1.6f}}, kCrowBlack);
  b.sphere(0.09f, 3, 6, {{0, 0.05f, 0.27f}}, kCrowBlack);
  b.cone(0.035f, 0.12f, 5, {{0, 0.04f, 0.39f}, th::Quaternion::euler(90, 0, 0)}, kBeak);
  for (float side : {-1.0f, 1.0f})
    b.box({0.55f, 0.02f, 0.22f}, {{side * 0.3f, 0.03f, 0.02f}, th::Quaternion::euler(0, 0, side * -12)}, kCrowBlack);
  b.box({0.14f, 0.02f, 0.2f}, {{0, 0.01f, -0.3f}}, kCrowBlack);
  return b.build("Scenery/Crow");
}

th::MeshPtr roofLampMesh() {
  th::MeshBuilder b;
  b.box({0.34f, 0.22f, 0.2f}, {{0, 0, 0}}, kLampHousing);
  b.box({0.28f, 0.16f, 0.02f}, {{0, 0, 0.11f}}, kLampLens);
  return b.build("Scenery/RoofLamp");
}

void buildCrowTemplate(th::World& world, th::GameObject& root) {
  root.addComponent<th::MeshRenderer>(crowMesh(), models::ModelKit::of(world).material("TruckBody"));
  auto& flight = root.addComponent<game::float_control>();
  flight.hRange = {0.5f, 1.5f};
  flight.hOffset = {0, 2};
  flight.hFrequencyRange = {0.3f, 0.8f};
  flight.sRange = {4, 6};
}

/// The cap trembles as the idling engine puffs: a hinge motor that the shaker flicks on and off.
void buildRainCap(th::World& world) {
  th::MeshBuilder b;
  b.box({kRainCapSide, kRainCapThickness, kRainCapSide}, {{0, 0, kRainCapSide / 2}}, kCapSteel);
  th::GameObject& cap = meshObject(world, kRainCap, b.build("Scenery/RainCap"), kRainCapAt);
  auto& body = cap.addComponent<th::Rigidbody>();
  body.mass = kRainCapMass;
  auto& collider = cap.addComponent<th::BoxCollider>();
  collider.size = {kRainCapSide, kRainCapThickness, kRainCapSide};
  collider.center = {0, 0, kRainCapSide / 2};
  auto& hinge = cap.addComponent<th::HingeJoint>();
  hinge.axis = Vector3::right();
  hinge.useLimits = true;
  hinge.minAngle = -kRainCapOpen;
  hinge.maxAngle = 0;
  hinge.motor = {kRainCapMotorSpeed, kRainCapMotorTorque};
  cap.addComponent<game::MenuShaker>();
}

/// The figure, its hand at rest, its eyes free for the crow.
void buildFigure(th::World& world) {
  th::GameObject& hold = world.createObject("HandAtRest");
  hold.transform().setPosition(kHandAtRest);
  hold.transform().setEulerAngles({0, kFigureYaw + 90, -80});
  th::GameObject& figure = world.createObject(kMenuFigure);
  figure.transform().setPosition(kFigureAt);
  figure.transform().setEulerAngles({0, kFigureYaw, 0});
  figure.addComponent<th::Animator>();
  figure.addComponent<game::YavenMenuIK>().rightHandObj = hold;
}

/// The crow and the roof lamp that keeps turning after it.
void releaseCrow(th::World& world) {
  th::GameObject& centre = world.createObject("CrowCircle");
  centre.transform().setPosition(kCrowCentre);
  th::GameObject* crow = world.system<th::Templates>().instantiate(th::Template(kCrowTemplate), kCrowStart,
                                                                   th::Quaternion::euler(0, 90, 0));
  if (!crow) return;
  crow->getComponent<game::float_control>()->RotationCentre = centre;
  th::GameObject& lamp = meshObject(world, kRoofLamp, roofLampMesh(), kRoofLampAt);
  lamp.addComponent<game::lookat>().lookto = *crow;
}

}  // namespace

void registerSceneryTemplates(th::World& world) {
  auto& templates = world.system<th::Templates>();
  if (!templates.has(kCrowTemplate)) templates.add(kCrowTemplate, buildCrowTemplate);
}

void buildMenuBackdrop(th::World& world) {
  registerSceneryTemplates(world);
  buildGround(world, kGroundSize, kTrackWidth, kMorningGrass);
  models::buildTruck(world);
  buildRainCap(world);
  buildFigure(world);
  releaseCrow(world);
  buildLogPile(world, {7, 0, 4}, 3, 5, 6);
  plantForest(world, {.centre = {0, 0}, .openBearing = kCameraBearing, .openHalfAngle = 50, .seed = 7});
  buildCameraAndSun(world, kCameraAt, kCameraLooksAt, kCameraFov, kSunAngles, kMorningSun);
}

}  // namespace content::scenery
