#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Templates.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/terrain/WaterEffectEngine.h"

namespace game {

/// What a truck wheel does in mud, owned and stepped by the wheel: on low-grip ground it sinks
/// towards `MudRadius` while it spins, the truck gets heavier drag, the tyre fills with mud,
/// clumps fly, the mud sound plays and the screen gets splashed; out of it all of that recovers.
///   awake():           mud.begin(*this, wheelCollider, wheelModel);
///   each physics step: mud.step(dt);   (before the ground friction)
class WheelMudState {
public:
  /// MudRadius = startRadius / this.
  static constexpr float kSinkFactor = 3.2f;
  /// Wheel speed at which radius, tyre mud and clumps change at their nominal rate, rpm.
  static constexpr float kNominalRpm = 80.0f;
  /// Truck drag added per wheel in mud: up to 2 extra rear wheels, and with more.
  static constexpr float kDragFewWheels = 0.32f;
  static constexpr float kDragManyWheels = 0.2f;
  static constexpr size_t kManyExtraWheels = 3;
  /// "_Blend" of a clean and a fully muddy tyre; mud wears off this many times slower than it builds.
  static constexpr float kCleanBlend = 0.4f;
  static constexpr float kMuddyBlend = 1.0f;
  static constexpr float kWearSlowdown = 60.0f;
  /// Ground sound volume = |rpm| / this; pitch falls from 1 to 0.8 as the volume rises to 1.
  static constexpr float kSoundRpm = 160.0f;
  static constexpr float kSoundLowPitch = 0.8f;
  static constexpr float kSoundFadeRate = 5.0f;
  static constexpr float kSoundStopVolume = 0.05f;
  /// Seconds the screen splash keeps building after each step in mud.
  static constexpr float kSplashSeconds = 5.0f;
  /// Seconds after creation before the tyre materials are collected.
  static constexpr float kMaterialDelay = 0.5f;
  /// Shader names that blend a clean and a muddy tyre by "_Blend".
  static constexpr const char* kBlendShader = "Blend 2 Textures";
  /// Clumps: growth rate factor, the stuck-on clump's drop below the centre, the range a growing
  /// clump is followed, and the sizes.
  static constexpr float kClumpGrowth = 10.0f;
  static constexpr float kStuckDrop = 0.48f;
  static constexpr float kClumpReach = 1.5f;
  static constexpr float kGrownMin = 0.6f, kGrownMax = 1.0f;
  static constexpr float kStuckMin = 0.2f, kStuckMax = 0.4f;
  static constexpr const char* kGroundClip = "Sounds/Mud";

  float startRadius = 0;
  float MudRadius = 0;
  bool inmud = false;
  /// The wheel model's materials that use the blend shader.
  std::vector<th::MaterialPtr> myWheelMats;
  th::Ref<th::MeshRenderer> myWheelRenderer;
  th::Ref<WaterEffectEngine> MudEffectEngine;
  /// Clump templates; may be empty.
  std::vector<th::Template> Camur;
  th::Ref<th::GameObject> CurrentCamur;
  /// Target size of the current clump.
  float yukselt = 0;
  /// The ground sound: its source (made on the wheel when not given) and clip.
  th::Ref<th::AudioSource> groundSound;
  th::AudioClipPtr groundClip;

  /// Records the radius, finds the screen effect on "Canvas" and, 0.5 s later, the tyre
  /// materials of `wheelModel` (optional). `owner` runs the delayed part.
  void begin(th::Component& owner, th::WheelCollider& wheel, th::GameObject* wheelModel = nullptr);
  /// One physics step of dt seconds, reading the wheel's rpm and the grip of its last ground.
  void step(float dt);
  /// The step on given readings: rpm of the wheel, and whether its ground counts as mud.
  void apply(float dt, float rpm, bool mudGround);
  /// The truck drag this wheel adds while in mud.
  float mudDrag() const;
  /// True for a material whose shader blends clean and muddy tyre textures.
  static bool isBlendMaterial(const th::Material& material);

private:
  void enterMud();
  void leaveMud();
  void addDrag();
  void moveBlend(float maxDelta, float target);
  void growClump(float dt, float spin);
  void soundInMud(float spin);
  void soundOutOfMud(float dt);
  th::Sequence collectMaterials();

  th::Ref<th::WheelCollider> wheel_;
  th::Ref<th::GameObject> model_;
  th::Ref<th::VehicleController> truck_;
  float addedDrag_ = 0;
  th::Ref<th::Rigidbody> dragBody_;
  bool begun_ = false;
};

}  // namespace game
