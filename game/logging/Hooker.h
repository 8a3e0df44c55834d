#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Slider.h"
#include "game/camera/WinchState.h"

namespace game {

/// The winch on "Canvas": a tapped tree marker connects the cable to a physics copy of the tree,
/// which then pulls tree and truck together with the power slider's strength until the tree comes
/// within 3, goes beyond 25 or leaves the 75-degree cone in front of the anchor.
class Hooker : public th::Behaviour<Hooker>, public WinchState {
public:
  /// Metres: the cable lets go closer than kMinLength or farther than kMaxLength.
  static constexpr float kMinLength = 3;
  static constexpr float kMaxLength = 25;
  /// Degrees off the anchor's forward direction beyond which the cable lets go.
  static constexpr float kMaxAngle = 75;
  /// Metres above the tree's origin where the pull on the trunk acts (it tips the tree over).
  static constexpr float kPullHeight = 5;
  /// Seconds between tapping a marker and the cable taking hold.
  static constexpr double kConnectDelay = 0.3;
  /// The motor's pitch is slider / kPitchDivisor + 1.
  static constexpr float kPitchDivisor = 10;

  /// The winch anchor on the truck (tagged "HookPoint").
  th::Ref<th::GameObject> Hook;
  /// The physics tree the cable is attached to.
  th::Ref<th::GameObject> Tree;
  bool Connected = false;
  /// Strength factor of the pull.
  float Force = 1;
  /// Copy of the power slider's value.
  float Multipler = 0;
  th::Ref<th::Slider> Power;
  th::Ref<th::Rigidbody> Truck;
  th::Ref<th::Rigidbody> Trunk;
  th::Ref<th::LineRenderer> myline;
  th::Ref<th::AudioSource> myAudio;
  th::AudioClipPtr engineSound;
  th::Ref<th::GameObject> Wrench;

  /// Starts connecting the cable to `tree` (a standing tree, replaced by its physics copy).
  void ConnectMe(th::GameObject& tree);
  /// Lets go of the cable; the driver's hand leaves the crank.
  void Release();

  bool winchConnected() const override { return Connected; }

  void start() override;
  void update() override;
  /// The pull on truck and tree, per physics step: the same push per second at any frame rate.
  void fixedUpdate() override;

private:
  th::Sequence attachAfterDelay();
  void pull();
  void pullBodies(float dt);
  void idle();
};

}  // namespace game
