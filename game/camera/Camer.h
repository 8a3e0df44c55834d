#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/camera/CamCover.h"
#include "game/camera/SmoothFollow.h"

namespace game {

/// The stage camera rig on the UI root "Canvas": four views (0 chase, 1 close, 2 search,
/// 3 driver), a camera button that cycles chase, close, driver, a look-around drag with a
/// spring-back, and the bump avoidance and see-through trees it adds to the main camera.
class Camer : public th::Behaviour<Camer> {
public:
  enum View : int32_t { kChase = 0, kClose = 1, kSearch = 2, kDriver = 3 };

  /// Chase view's follower distance and height, metres.
  static constexpr float kChaseDistance = 2.35f;
  static constexpr float kChaseHeight = 1.38f;
  /// Close and search views' follower distance and height, metres.
  static constexpr float kNearDistance = 1.5f;
  static constexpr float kNearHeight = 0.5f;
  /// Seconds after a drag ends before the look angle springs back.
  static constexpr float kSpringBackDelay = 3;
  /// Degrees per second of the spring-back.
  static constexpr float kSpringBackSpeed = 40;
  /// Metres the spare eye point sits below the driver's eye.
  static constexpr float kSpareEyeDrop = 0.4f;

  th::Ref<th::GameObject> HeadSearch;
  th::Ref<th::GameObject> CamSol;
  th::Ref<th::GameObject> CamTop;
  th::Ref<th::GameObject> CamObj;
  /// The anchor CamObj glides to; empty in the driver view.
  th::Ref<th::GameObject> Target;
  th::Ref<th::GameObject> DriverHead;
  th::Ref<th::GameObject> CamRotator;
  /// Last view chosen other than the search view.
  int32_t lastState = kChase;
  /// Touch position of the previous frame while dragging, pixels.
  th::Vector3 startPos;
  bool Clicked = false;
  /// Seconds before the look angle springs back.
  float Counter = 0;
  th::Ref<th::GameObject> headyedek;
  /// The chase follower on the main camera (taken from the main camera when not set).
  th::Ref<SmoothFollow> smooth;
  float startdist = kChaseDistance;
  float startheight = kChaseHeight;

  /// Selects view x (0 chase, 1 close, 2 search, 3 driver).
  void ActiveSelector(int x);
  /// The camera button: chase -> close -> driver -> chase; inert in the search view.
  void CamChanger();
  /// The look-around area was pressed: a drag starts.
  void StartCounting();
  /// The look-around area was released: the look angle springs back after a while.
  void StopCount();

  /// The bump avoidance added to the main camera (null before the first frame).
  CamCover* cover() const;

  void start() override;
  void update() override;

private:
  void followAnchor(float dt);
  void drag();
  void springBack(float dt);
  th::GameObject* mainCameraObject();
  th::Vector3 touchPosition();
  th::Ref<CamCover> cover_;
};

}  // namespace game
