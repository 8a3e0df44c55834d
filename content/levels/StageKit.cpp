#include "content/levels/StageKit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/levels/CabCrew.h"
#include "content/models/Models.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/vehicle/WheelVisual.h"
#include "game/camera/CamClearance.h"
#include "game/camera/SmoothFollow.h"
#include "game/terrain/WheelMudder.h"
#include "game/truck/SoundPlayer.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/TRK_WheelCollider.h"

namespace content::levels {

namespace {

/// The truck is set down this far above the ground and settles onto its springs.
constexpr float kDropHeight = 0.3f;
/// The wheels' contact points on the model, metres from the truck's root.
constexpr float kHalfTrack = models::TruckSize::kHalfTrack;
constexpr float kFrontAxle = models::TruckSize::kFrontAxle;
constexpr float kRearAxle = models::TruckSize::kRearAxle;
/// The winch anchor on the truck: the drum of our model.
constexpr th::Vector3 kHookAt{0, 2.07f, 0.8f};
/// The camera rig's anchors on the truck: chase, search (looking down at the trees ahead) and
/// the close view above the cab.
constexpr th::Vector3 kChaseAnchor{0, 4.2f, -6.5f};
constexpr th::Vector3 kSearchAnchor{0, 4.5f, 1};
constexpr float kSearchPitch = 20;
constexpr th::Vector3 kCloseAnchor{0, 3.6f, 3};
constexpr float kCameraFar = 420;
/// Degrees: the sun stands high in the south-west.
constexpr th::Vector3 kSunAngles{50, -30, 0};

}  // namespace

game::Truck buildPlayerTruck(th::World& world, const LevelDef& level, const StageDef& stage) {
  // Set down along the slope under its wheels, so no axle starts inside the ground.
  const th::Quaternion yaw = th::Quaternion::euler(0, stage.startYaw, 0);
  auto groundAt = [&](float side, float along) {
    const th::Vector3 p = yaw * th::Vector3{side, 0, along};
    return groundHeight(level, {stage.start.x + p.x, stage.start.y + p.z});
  };
  const float front = std::max(groundAt(-kHalfTrack, kFrontAxle), groundAt(kHalfTrack, kFrontAxle));
  const float rear = std::max(groundAt(-kHalfTrack, kRearAxle), groundAt(kHalfTrack, kRearAxle));
  const float left = std::max(groundAt(-kHalfTrack, kFrontAxle), groundAt(-kHalfTrack, kRearAxle));
  const float right = std::max(groundAt(kHalfTrack, kFrontAxle), groundAt(kHalfTrack, kRearAxle));
  const float pitch = -std::atan2(front - rear, kFrontAxle - kRearAxle) * th::mathf::Rad2Deg;
  const float roll = std::atan2(left - right, 2 * kHalfTrack) * th::mathf::Rad2Deg;
  game::TruckDef def;
  def.position = {stage.start.x, (front + rear) / 2 + kDropHeight, stage.start.y};
  def.rotation = yaw * th::Quaternion::euler(pitch, 0, roll);
  // Our model has three axles; the third keeps the physics truck as long as its look.
  def.extraRearAxle = true;
  game::Truck truck = game::buildTruck(world, def);
  th::GameObject& look = models::buildTruck(world, &truck.root->transform());
  look.transform().setLocalPosition({});
  look.transform().setLocalRotation(th::Quaternion::identity());
  seatCabCrew(world, look);
  // TruckBuilder's wheel order (front, rear, extra pair) matches the model's front, middle, rear.
  for (size_t i = 0; i < truck.wheels.size() && i < std::size(models::parts::kWheels); ++i) {
    game::TRK_WheelCollider& wheel = *truck.wheels[i];
    wheel.gameObject().addComponent<game::WheelMudder>();
    th::Transform* part = look.transform().find(models::parts::kWheels[i]);
    if (!part) continue;
    wheel.wheelModel = th::Ref<th::GameObject>(part->gameObject());
    auto& visual = wheel.gameObject().addComponent<th::WheelVisual>();
    visual.wheel = wheel.wheelCollider;
    visual.visual = wheel.wheelModel;
  }

  th::Transform& root = truck.root->transform();
  th::GameObject& hook = world.createObject("Hook", &root);
  hook.setTag("HookPoint");
  hook.transform().setLocalPosition(kHookAt);
  hook.addComponent<th::AudioSource>();
  world.createObject("CamSolPos", &root).transform().setLocalPosition(kChaseAnchor);
  th::GameObject& search = world.createObject("CamSearchPos", &root);
  search.transform().setLocalPosition(kSearchAnchor);
  search.transform().setLocalEulerAngles({kSearchPitch, 0, 0});
  world.createObject("CamHeadPos", &root).transform().setLocalPosition(kCloseAnchor);
  th::GameObject& camObj = world.createObject("CamObj", &root);
  camObj.transform().setLocalPosition(kChaseAnchor);
  th::GameObject& rotator = world.createObject("CamRotator", &camObj.transform());
  world.createObject("CamFollower", &rotator.transform());
  return truck;
}

void buildStageDressing(th::World& world) {
  th::GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles(kSunAngles);
  sun.addComponent<th::Light>();

  th::GameObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<th::Camera>().setFarClipPlane(kCameraFar);
  camera.addComponent<game::SmoothFollow>();
  // After the follower in each frame's late pass, so it corrects where the follower put it.
  camera.addComponent<game::CamClearance>();

  th::GameObject& audier = world.createObject(std::string(game::TRK_CarControllerV3::kImpactPlayer));
  audier.addComponent<th::AudioSource>();
  auto& player = audier.addComponent<game::SoundPlayer>();
  player.Woods = {"Sounds/Wood"};
  player.Stones = {"Sounds/Stone"};
}

}  // namespace content::levels
