/*
 * Turns a wheel's spin and grip into sinking, drag, tyre mud, clumps, sound and screen splash.
 * begin() stores the wheel and its normal radius; until then step() and apply() do nothing. Each
 * step() reads the wheel and hands the readings to apply(), which moves every value a little
 * towards its muddy or its clean end. The inmud flag marks the change between the two, so
 * enterMud() and leaveMud() run once per crossing while the gradual changes run each step.
 */
#include "game/terrain/WheelMudState.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/GroundMaterial.h"
#include "game/terrain/WaterEffectEngine.h"

namespace game {

bool WheelMudState::isBlendMaterial(const th::Material& material) {
  return material.shader() == kBlendShader || material.shader() == th::shaders::kTyre;
}

// The radius found here is the one apply() later returns to, so the wheel must not be sunk yet. A
// radius of 0.48 gives a MudRadius of 0.48 / 3.2 = 0.15.
void WheelMudState::begin(th::Component& owner, th::WheelCollider& wheel, th::GameObject* wheelModel) {
  begun_ = true;
  wheel_ = wheel;
  model_ = wheelModel;
  startRadius = wheel.radius;
  MudRadius = wheel.radius / kSinkFactor;
  MudEffectEngine = WaterEffectEngine::onCanvas(wheel.world());
  truck_ = wheel.gameObject().getComponentInParent<th::VehicleController>();
  if (!groundSound) {
    auto& source = wheel.gameObject().addComponent<th::AudioSource>();
    source.setLoop(true);
    source.setSpatialBlend(1);
    groundSound = source;
  }
  if (!groundClip)
    if (auto* audio = wheel.world().findSystem<th::AudioSystem>()) groundClip = audio->loadClip(kGroundClip);
  // The sequence resumes after the delay and writes to this object's members, so this object must
  // stay in place until then.
  owner.startSequence(collectMaterials());
}

th::Sequence WheelMudState::collectMaterials() {
  co_await th::waitSeconds(kMaterialDelay);
  myWheelMats.clear();
  th::GameObject* model = model_.get();
  if (!model) co_return;
  auto take = [&](th::GameObject& object) {
    auto* renderer = object.getComponent<th::MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial() || !isBlendMaterial(*renderer->sharedMaterial())) return;
    renderer->material();  // the tyre's own copy, so one wheel's mud shows on that wheel only
    myWheelMats.push_back(renderer->sharedMaterial());
    if (!myWheelRenderer) myWheelRenderer = renderer;
  };
  take(*model);
  // Of the children only the first is looked at, and nothing below it.
  if (model->transform().childCount() > 0) take(model->transform().child(0).gameObject());
}

// Two extra rear wheels, or no truck found, give 0.32; three or more give 0.2.
float WheelMudState::mudDrag() const {
  const size_t extra = truck_ ? truck_->extraRearWheels.size() : 0;
  return extra < kManyExtraWheels ? kDragFewWheels : kDragManyWheels;
}

void WheelMudState::step(float dt) {
  if (th::WheelCollider* wheel = wheel_.get())
    apply(dt, wheel->rpm(), wheel->appliedForwardStiffness() < th::GroundMaterial::kMudBelow);
}

// Sinking, tyre mud and clump growth scale with spin, so a wheel standing in mud keeps its radius
// and blend.
void WheelMudState::apply(float dt, float rpm, bool mudGround) {
  th::WheelCollider* wheel = wheel_.get();
  if (!wheel) return;
  const float spin = std::fabs(rpm);
  if (mudGround) {
    if (!Camur.empty()) growClump(dt, spin);
    // At 80 rpm and a dt of 0.02 the radius moves by up to 0.02, at 40 rpm by up to 0.01.
    wheel->radius = th::mathf::moveTowards(wheel->radius, MudRadius, dt * spin / kNominalRpm);
    // Set afresh on every mud step, so the splash time runs down only after the last wheel has
    // left.
    if (MudEffectEngine) MudEffectEngine->MudTimer = kSplashSeconds;
    if (!inmud) enterMud();
    else if (!dragBody_) addDrag();
    moveBlend(dt * spin / kNominalRpm, kMuddyBlend);
    soundInMud(rpm);
  } else {
    // Wear needs spin too: from 1.0 back to 0.4 takes 0.6 * 60 = 36 s at 80 rpm, against 0.6 s to
    // build up, and a parked wheel stays muddy.
    moveBlend(dt / kWearSlowdown * spin / kNominalRpm, kCleanBlend);
    // Unlike sinking, rising does not depend on spin, so a stopped wheel also regains its radius.
    wheel->radius = th::mathf::moveTowards(wheel->radius, startRadius, dt);
    if (inmud) leaveMud();
    soundOutOfMud(dt);
  }
}

void WheelMudState::enterMud() {
  inmud = true;
  if (MudEffectEngine) {
    MudEffectEngine->Mud = true;
    MudEffectEngine->Muddy = true;
  }
  addDrag();
}

void WheelMudState::addDrag() {
  // Only drag really added is taken back, from the body it went on; a wheel that entered the mud
  // before it had a body adds its drag once it has one.
  th::Rigidbody* body = wheel_->body();
  // A set dragBody_ means the drag is already on, which keeps repeated calls from adding it twice.
  if (!body || dragBody_) return;
  // The amount is stored because mudDrag() may give another value by the time leaveMud() subtracts
  // it.
  addedDrag_ = mudDrag();
  body->drag += addedDrag_;
  dragBody_ = body;
}

void WheelMudState::leaveMud() {
  inmud = false;
  if (th::Rigidbody* body = dragBody_.get()) body->drag -= addedDrag_;
  dragBody_.reset();
  addedDrag_ = 0;
}

void WheelMudState::moveBlend(float maxDelta, float target) {
  // The first material speaks for all of them: once it sits exactly on the target, none is written
  // any more.
  if (myWheelMats.empty() || !myWheelMats.front() || myWheelMats.front()->getFloat(th::props::kBlend) == target) return;
  for (const th::MaterialPtr& material : myWheelMats)
    if (material)
      material->setFloat(th::props::kBlend, th::mathf::moveTowards(material->getFloat(th::props::kBlend), target, maxDelta));
}

void WheelMudState::soundInMud(float rpm) {
  th::AudioSource* source = groundSound.get();
  if (!source) return;
  if (groundClip && source->clip() != groundClip) source->setClip(groundClip);
  // Played only when silent, so the loop is not restarted on every step.
  if (!source->isPlaying()) source->play();
  // At 80 rpm the volume is 0.5 and the pitch lies halfway between 1 and 0.8, at 0.9.
  const float volume = std::fabs(rpm / kSoundRpm);
  source->setVolume(volume);
  source->setPitch(th::mathf::lerp(1.0f, kSoundLowPitch, volume));
}

void WheelMudState::soundOutOfMud(float dt) {
  th::AudioSource* source = groundSound.get();
  if (!source) return;
  // Each step takes off a share of what is left, 10% at a dt of 0.02, so the volume never quite
  // reaches zero. The threshold below ends it: from 0.5 that takes 22 steps.
  source->setVolume(th::mathf::lerp(source->volume(), 0.0f, dt * kSoundFadeRate));
  if (source->volume() <= kSoundStopVolume && source->isPlaying()) source->stop();
}

// Either creates a clump or grows the current one, never both in one step. Camur must not be
// empty, which apply() checks before calling.
void WheelMudState::growClump(float dt, float spin) {
  th::WheelCollider& wheel = *wheel_;
  th::World& world = wheel.world();
  th::Vector3 centre;
  th::Quaternion spinPose;
  wheel.getWorldPose(centre, spinPose);
  const th::Transform& axle = wheel.transform();
  if (!CurrentCamur) {
    auto* templates = world.findSystem<th::Templates>();
    if (!templates) return;
    const th::Template& pick = Camur[static_cast<size_t>(world.random().range(0, static_cast<int>(Camur.size())))];
    // The spot is level with the bottom of the wheel and one wheel diameter ahead, using the
    // present, perhaps sunken, radius.
    const th::Vector3 at = centre - th::Vector3::up() * wheel.radius + axle.forward() * (wheel.radius * 2);
    th::GameObject* clump = templates->instantiate(pick, at, axle.rotation());
    if (!clump) return;
    clump->transform().setLocalScale(th::Vector3::zero());
    // An even draw decides between a clump that grows on the ground and one that sticks at its
    // final size. Only the growing one is kept in CurrentCamur; after a stuck one the next mud
    // step creates another.
    if (world.random().range(0, 2) == 0) {
      CurrentCamur = clump;
      yukselt = world.random().range(kGrownMin, kGrownMax);
    } else {
      // A small clump sticks to the tyre and turns with it.
      yukselt = world.random().range(kStuckMin, kStuckMax);
      clump->transform().setPosition(centre - th::Vector3::up() * kStuckDrop);
      clump->transform().setLocalScale({yukselt, yukselt, yukselt});
      th::GameObject* model = model_ ? model_.get() : &wheel.gameObject();
      clump->transform().setParent(&model->transform());
      CurrentCamur.reset();
    }
    return;
  }
  th::Transform& grown = CurrentCamur->transform();
  grown.setLocalScale(th::Vector3::moveTowards(grown.localScale(), {yukselt, yukselt, yukselt},
                                               dt * spin / kNominalRpm * kClumpGrowth));
  // Once the wheel has left it behind, it stays on the ground as a heap.
  if (th::Vector3::distance(grown.position(), centre) > kClumpReach) CurrentCamur.reset();
}

}  // namespace game
