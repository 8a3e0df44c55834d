#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/levels/Level.h"
#include "content/levels/StageKit.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Terrain.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/camera/Foliage.h"
#include "game/camera/MainCamera.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/story/Story.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/WheelSelector.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

/// Game seconds a newcomer may take over the first stage.
constexpr double kNewcomerLimit = 300;
constexpr float kFrame = 1.0f / 30.0f;

/// A newcomer at the wheel: holds the gas, drags the lever to D, picks 4x after 3 s below 3 km/h
/// and steers by what the screen shows: the finish beacon once it is in sight, else the middle of
/// the edge posts ahead. It knows nothing of the stage's route.
class NaiveDriver {
public:
  static constexpr float kStuckSpeed = 3, kStuckSeconds = 3;
  /// Posts nearer the truck than this are passing by, not showing the way.
  static constexpr float kLookFrom = 9;
  /// A post seen alone marks an edge: the way lies this far to its inside.
  static constexpr float kHalfWay = 4.5f;
  /// Degrees off that give full steering, as a thumb on the stick.
  static constexpr float kFullLock = 25;

  explicit NaiveDriver(th::World& world) : world_(world) {
    if (th::GameObject* dressing = world.find(levels::kTrackDressing))
      for (th::Transform* child : dressing->transform().children()) {
        if (child->gameObject().name() == levels::kEdgePostLeft) lefts_.push_back(child);
        if (child->gameObject().name() == levels::kEdgePostRight) rights_.push_back(child);
      }
  }

  void drive(float dt) {
    th::Input& input = world_.system<th::Input>();
    auto* truck = world_.findWithTag("Player");
    auto* car = truck ? truck->getComponent<game::TRK_CarControllerV3>() : nullptr;
    if (!car) return;
    if (!pedalDown_) {
      input.injectKeyDown("w");
      pedalDown_ = true;
    }
    if (th::GameObject* lever = world_.find(levels::kGearLever))
      if (auto* slider = lever->getComponent<th::Slider>(); slider && slider->value() != game::TRK_CarControllerV3::kLeverDrive)
        slider->setValue(game::TRK_CarControllerV3::kLeverDrive);
    stuck_ = car->engineRunning && car->speed < kStuckSpeed ? stuck_ + dt : 0;
    if (stuck_ > kStuckSeconds)
      if (th::GameObject* selector = world_.find(game::WheelSelector::kObjectName))
        if (auto* slider = selector->getComponent<th::Slider>(); slider && slider->value() == 0) {
          slider->setValue(1);
          pickedFourByFour = true;
        }
    input.setAxis(th::kSteerAxis, steer(*truck));
  }

  bool pickedFourByFour = false;

private:
  struct Seen {
    th::Vector3 at;
    float distance;
  };

  /// The ground point `p` if the camera shows it within sight, in front of the truck.
  bool seen(const th::Camera& camera, const th::Transform& truck, th::Vector3 p, float sight, Seen& out) const {
    const th::Vector3 view = camera.worldToViewportPoint(p);
    if (view.z <= 0 || view.z > sight || view.x < 0 || view.x > 1 || view.y < 0 || view.y > 1) return false;
    const th::Vector3 to = p - truck.position();
    out = {p, std::hypot(to.x, to.z)};
    return th::Vector3::dot(to, truck.forward()) > 0;
  }

  float steer(const th::GameObject& truck) const {
    th::Camera* camera = game::findMainCamera(world_);
    if (!camera) return 0;
    const th::Transform& t = truck.transform();
    const float sight = std::min(camera->farClipPlane(), world_.system<th::RenderSystem>().settings().fogEnd);
    th::Vector3 aim;
    bool aiming = false;
    Seen s;
    if (th::GameObject* beacon = world_.find(levels::kFinishBeacon); beacon && seen(*camera, t, beacon->transform().position(), sight, s)) {
      aim = s.at;
      aiming = true;
    } else {
      th::Vector3 left, right;
      int lefts = 0, rights = 0;
      for (const th::Transform* post : lefts_)
        if (seen(*camera, t, post->position(), sight, s) && s.distance > kLookFrom) {
          left += s.at;
          ++lefts;
        }
      for (const th::Transform* post : rights_)
        if (seen(*camera, t, post->position(), sight, s) && s.distance > kLookFrom) {
          right += s.at;
          ++rights;
        }
      const th::Vector3 side = t.right();
      if (lefts > 0 && rights > 0) aim = (left / static_cast<float>(lefts) + right / static_cast<float>(rights)) / 2;
      else if (lefts > 0) aim = left / static_cast<float>(lefts) + side * kHalfWay;
      else if (rights > 0) aim = right / static_cast<float>(rights) - side * kHalfWay;
      aiming = lefts + rights > 0;
    }
    if (!aiming) return 0;
    const th::Vector3 to = aim - t.position(), ahead = t.forward();
    const float off = th::mathf::deltaAngle(std::atan2(ahead.x, ahead.z) * th::mathf::Rad2Deg,
                                            std::atan2(to.x, to.z) * th::mathf::Rad2Deg);
    return th::mathf::clamp(off / kFullLock, -1.0f, 1.0f);
  }

  th::World& world_;
  std::vector<const th::Transform*> lefts_, rights_;
  bool pedalDown_ = false;
  float stuck_ = 0;
};

std::string text(th::Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

/// Where the camera ended a frame that it should not have.
struct CameraFault {
  double time;
  th::Vector3 at;
  std::string inside;
};

/// The first level scene open at its first stage with the game's services.
struct FirstStage {
  FirstStage() {
    game::addStorySystems(*tw);
    registerContent(*tw);
    // The start scene leaves the host's receiver behind for the whole run; the cab's controls
    // report to the host through it.
    th::GameObject& receiver = tw->createObject("ClientIdeMessage");
    receiver.addComponent<game::ClientIdeMessage>();
    tw->dontDestroyOnLoad(receiver);
    tw->system<th::Prefs>().setInt(game::keys::kStage, 0);
    tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
    tw.frames(1, kFrame);
  }

  /// Where the main camera stands inside the ground or a crown this frame, if it does.
  std::optional<CameraFault> cameraFault() {
    th::Camera* camera = game::findMainCamera(*tw);
    if (!camera) return std::nullopt;
    const th::Vector3 at = camera->transform().position();
    if (!terrain) terrain = tw->findObjectOfType<th::Terrain>();
    if (terrain && at.y < terrain->sampleHeight(at) + camera->nearClipPlane())
      return CameraFault{tw->time().time, at, "the ground"};
    if (trees.empty()) trees = tw->findObjectsOfType<game::Foliage>();
    for (const game::Foliage* tree : trees)
      if (tree->contains(at, camera->nearClipPlane())) return CameraFault{tw->time().time, at, "a crown"};
    return std::nullopt;
  }

  th::testing::TestWorld tw{{.physics = true, .render = true}};
  th::Terrain* terrain = nullptr;
  std::vector<game::Foliage*> trees;
};

TEST(NaiveDriver, FinishesTheFirstStageAt30FpsWithTheCameraClearOfGroundAndTrees) {
  FirstStage stage;
  NaiveDriver driver(*stage.tw);
  th::GameObject* truck = stage.tw->findWithTag("Player");
  ASSERT_NE(truck, nullptr);
  ASSERT_NE(stage.tw->find(levels::kFinishBeacon), nullptr) << "the stage shows no finish beacon";
  const th::Vector3 start = truck->transform().position();
  std::optional<CameraFault> fault;
  while (stage.tw->time().time < kNewcomerLimit && !stage.tw->find("PassedObj") && !stage.tw->find("FailedObj")) {
    driver.drive(kFrame);
    stage.tw.frames(1, kFrame);
    if (!fault) fault = stage.cameraFault();
  }
  RecordProperty("gameSeconds", std::to_string(stage.tw->time().time));
  auto* car = truck->getComponent<game::TRK_CarControllerV3>();
  EXPECT_NE(stage.tw->find("PassedObj"), nullptr)
      << "after " << stage.tw->time().time << " s the truck stood "
      << th::Vector3::distance(truck->transform().position(), start) << " m from its start at "
      << text(truck->transform().position()) << ", heat " << car->EngineHeat << ", 4x " << driver.pickedFourByFour;
  EXPECT_EQ(stage.tw->find("FailedObj"), nullptr) << "heat " << car->EngineHeat;
  EXPECT_FALSE(fault) << "at " << fault->time << " s the camera stood inside " << fault->inside << " at " << text(fault->at);
}

}  // namespace
}  // namespace content
