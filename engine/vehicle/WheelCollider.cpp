#include "engine/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/GroundMaterial.h"

namespace th {

namespace {

constexpr int kSensePhase = 0;
constexpr int kSolvePhase = 1;
// Beyond full compression the tyre meets a bump stop this many times stiffer than the spring.
constexpr float kBumpStopFactor = 10;
constexpr float kGravity = 9.81f;
/// N m: the hub's own friction. A wheel that carries no load slows by it; without it a wheel spun
/// up in the air would spin for ever and hold the engine on its rev limiter.
constexpr float kBearingTorque = 50;

/// What one of `sharing` grounded wheels moves of `body` at `point` along `dir`, kg: its share of
/// the body's mass and the body's whole turning inertia there.
float shareMass(const Rigidbody& body, Vector3 point, Vector3 dir, int sharing) {
  float invMass = body.mass > 0 ? 1.0f / body.mass : 0;
  float full = body.effectiveMass(point, dir);
  float rotational = std::isfinite(full) && full > 0 ? 1.0f / full - invMass : 0;
  float inv = invMass * static_cast<float>(sharing) + std::max(rotational, 0.0f);
  return inv > 0 ? 1.0f / inv : mathf::Infinity;
}

/// One step of the tyre against the ground, in the wheel's contact frame.
struct TyreStep {
  float vLong, vLat;                    // contact speed along the rolling and sideways directions, m/s
  float mLong, mLat;                    // share of the body this wheel moves along them, kg
  float normalImpulse;                  // suspension force times the step, N s
  float radius, inertia;                // m, kg m^2
  float spin;                           // rad/s before the step
  float brakeImpulse;                   // N m s, rolling resistance included
  float groundForward, groundSideways;  // the ground's stiffness factors
};

/// The tyre's answer: impulses along the rolling and sideways directions (N s), the spin after the
/// step and the slips left.
struct TyreImpulses {
  float forward, sideways;
  float spin;
  float forwardSlip, sidewaysSlip;
};

TyreImpulses solveTyre(const TyreStep& t, const WheelFrictionCurve& forwardFriction,
                       const WheelFrictionCurve& sidewaysFriction) {
  // Longitudinal: first try holding the wheel with the brake, else roll with the brake slipping.
  float r = t.radius;
  float angularMomentum = t.inertia * t.spin;
  float lockImpulse = -t.vLong * t.mLong;
  bool locked = std::fabs(lockImpulse * r - angularMomentum) <= t.brakeImpulse;
  // A slipping brake still pulls at full strength against the way the wheel rolls.
  float rolling = std::fabs(t.vLong) > 1e-4f ? t.vLong : t.spin * r;
  float spinAfterBrake = t.spin - (rolling > 0 ? 1.0f : rolling < 0 ? -1.0f : 0.0f) * t.brakeImpulse / t.inertia;
  float slip = locked ? -t.vLong : spinAfterBrake * r - t.vLong;
  float denominator = locked ? 1.0f / t.mLong : 1.0f / t.mLong + r * r / t.inertia;
  float stick = slip / denominator;
  auto gripLimit = [&](float residual) { return t.normalImpulse * forwardFriction.limit(residual) * t.groundForward; };
  float fx = mathf::clamp(stick, -gripLimit(0), gripLimit(0));
  if (fx != stick) {
    float residual = slip - fx * denominator;
    fx = mathf::clamp(stick, -gripLimit(residual), gripLimit(residual));
  }
  float stickLat = -t.vLat * t.mLat;
  auto latLimit = [&](float residual) { return t.normalImpulse * sidewaysFriction.limit(residual) * t.groundSideways; };
  float fy = mathf::clamp(stickLat, -latLimit(0), latLimit(0));
  if (fy != stickLat) fy = mathf::clamp(stickLat, -latLimit(t.vLat + fy / t.mLat), latLimit(t.vLat + fy / t.mLat));

  // Friction ellipse: the tyre cannot give full grip both ways at once.
  float lx = std::max(gripLimit(slip - fx * denominator), 1e-6f);
  float ly = std::max(latLimit(t.vLat + fy / t.mLat), 1e-6f);
  float use = (fx / lx) * (fx / lx) + (fy / ly) * (fy / ly);
  if (use > 1) {
    float scale = 1.0f / std::sqrt(use);
    fx *= scale;
    fy *= scale;
  }

  TyreImpulses out{fx, fy, 0, 0, 0};
  if (locked) {
    float brake = mathf::clamp(fx * r - angularMomentum, -t.brakeImpulse, t.brakeImpulse);
    out.spin = (angularMomentum - fx * r + brake) / t.inertia;
  } else {
    out.spin = spinAfterBrake - fx * r / t.inertia;
  }
  out.forwardSlip = out.spin * r - (t.vLong + fx / t.mLong);
  out.sidewaysSlip = t.vLat + fy / t.mLat;
  return out;
}

}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
  float s = std::fabs(slip);
  float value;
  if (s <= extremumSlip)
    value = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
  else if (s < asymptoteSlip)
    value = mathf::lerp(extremumValue, asymptoteValue, (s - extremumSlip) / (asymptoteSlip - extremumSlip));
  else
    value = asymptoteValue;
  return value * stiffness;
}

float WheelFrictionCurve::limit(float slip) const {
  return std::fabs(slip) <= extremumSlip ? extremumValue * stiffness : evaluate(slip);
}

const GroundMaterial* GroundMaterial::of(const Collider* collider) {
  return collider ? collider->gameObject().getComponent<GroundMaterial>() : nullptr;
}

WheelCollider::WheelCollider() { isTrigger = true; }

WheelCollider::WheelCollider(const WheelCollider& other)
    : Behaviour(other),
      radius(other.radius),
      mass(other.mass),
      suspensionDistance(other.suspensionDistance),
      spring(other.spring),
      damper(other.damper),
      targetPosition(other.targetPosition),
      camber(other.camber),
      sensorRadius(other.sensorRadius),
      suspensionCast(other.suspensionCast),
      forwardFriction(other.forwardFriction),
      sidewaysFriction(other.sidewaysFriction),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      steerAngle(other.steerAngle),
      rollingResistance(other.rollingResistance) {}

void WheelCollider::onEnable() {
  isTrigger = true;
  Collider::onEnable();
  if (auto* physics = world().findSystem<PhysicsWorld>()) {
    senseHook_ = physics->addStepHook(*this, kSensePhase, [this](float) { sense(); });
    solveHook_ = physics->addStepHook(*this, kSolvePhase, [this](float dt) { solve(dt); });
  }
}

void WheelCollider::onDisable() {
  if (auto* physics = world().findSystem<PhysicsWorld>()) {
    physics->removeStepHook(senseHook_);
    physics->removeStepHook(solveHook_);
  }
  grounded_ = false;
  Collider::onDisable();
}

detail::ShapeDataPtr WheelCollider::makeShape(Vector3, bool) const {
  return makeSphereShape(std::max(sensorRadius, 0.01f));
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

float WheelCollider::compression() const {
  return suspensionDistance > 0 ? compressionDistance_ / suspensionDistance : 0;
}

void WheelCollider::getWorldPose(Vector3& position, Quaternion& rotation) const {
  Rigidbody* b = body();
  Quaternion base = b ? b->transform().rotation() : transform().rotation();
  Vector3 up = base * Vector3::up();
  position = transform().position() - up * (suspensionDistance - compressionDistance_);
  rotation = base * Quaternion::euler(0, steerAngle, 0) * Quaternion::euler(0, 0, camber) *
             Quaternion::euler(spinAngle_ * mathf::Rad2Deg, 0, 0);
}

void WheelCollider::sense() {
  Rigidbody* b = body();
  auto* physics = world().findSystem<PhysicsWorld>();
  grounded_ = false;
  groundBody_.reset();
  if (!b || !physics) return;
  Vector3 up = b->transform().up();
  Vector3 top = transform().position();
  std::optional<RaycastHit> hit;
  float centreDistance = 0;
  if (suspensionCast == SuspensionCast::Sphere) {
    // Start a radius higher so a deeply compressed tyre does not begin inside the ground.
    hit = physics->sphereCast(top + up * radius, radius, -up, suspensionDistance + radius, kDefaultRaycastLayers,
                              QueryTriggers::Ignore, {b});
    if (hit) centreDistance = hit->distance - radius;
  } else {
    hit = physics->raycast(top, -up, suspensionDistance + radius, kDefaultRaycastLayers, QueryTriggers::Ignore, {b});
    if (hit) centreDistance = hit->distance - radius;
  }
  if (!hit) {
    compressionDistance_ = 0;
    overshoot_ = 0;
    center = {0, -suspensionDistance - radius + sensorRadius, 0};
    return;
  }
  grounded_ = true;
  overshoot_ = std::max(0.0f, -centreDistance);
  compressionDistance_ = mathf::clamp(suspensionDistance - centreDistance, 0.0f, suspensionDistance);
  hit_.point = hit->point;
  hit_.normal = hit->normal;
  hit_.collider = hit->collider;
  groundBody_ = hit->rigidbody;
  center = {0, -(suspensionDistance - compressionDistance_) - radius + sensorRadius, 0};
}

int WheelCollider::groundedSiblings() {
  auto* physics = world().findSystem<PhysicsWorld>();
  if (physics->structureVersion() != siblingsVersion_) {
    siblingsVersion_ = physics->structureVersion();
    siblings_.clear();
    for (WheelCollider* w : body()->gameObject().getComponentsInChildren<WheelCollider>())
      if (w->body() == body()) siblings_.emplace_back(w);
  }
  int grounded = 0;
  for (auto& w : siblings_)
    if (w && w->grounded_) ++grounded;
  return std::max(grounded, 1);
}

void WheelCollider::solve(float dt) {
  Rigidbody* b = body();
  float inertia = std::max(0.5f * mass * radius * radius, 1e-3f);
  spin_ += dt * motorTorque * motorTorqueScale / inertia;
  float brakeImpulse = (std::max(brakeTorque * brakeTorqueScale, 0.0f) + kBearingTorque) * dt;
  if (!b || !grounded_) {
    spin_ = mathf::moveTowards(spin_, 0, brakeImpulse / inertia);
    previousCompression_ = 0;
    spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, 2 * mathf::PI);
    return;
  }
  const int sharing = groundedSiblings();
  Vector3 up = b->transform().up();

  // Suspension, preloaded so the body's share of weight is carried at the target position.
  float travel = std::max(suspensionDistance, 1e-3f);
  float target = travel * mathf::clamp01(targetPosition);
  float preload = b->mass * kGravity / static_cast<float>(siblings_.size());
  float x = compressionDistance_;
  float force = (target > 0 ? preload * x / target : preload) + spring * (x - target) +
                damper * (x - previousCompression_) / dt + kBumpStopFactor * spring * overshoot_;
  force = std::max(force, 0.0f);
  previousCompression_ = x;
  hit_.force = force;

  // Contact frame and speeds.
  Vector3 normal = hit_.normal;
  Vector3 heading = Quaternion::angleAxis(steerAngle, up) * b->transform().forward();
  Vector3 side = Vector3::cross(normal, heading).normalized();
  Vector3 forward = Vector3::cross(side, normal).normalized();
  hit_.forwardDir = forward;
  hit_.sidewaysDir = side;
  Rigidbody* ground = groundBody_.get();
  Vector3 v = b->pointVelocity(hit_.point) - (ground ? ground->pointVelocity(hit_.point) : Vector3::zero());
  // Gravity acts within this step too: countering it now keeps a held truck from creeping.
  auto* physics = world().findSystem<PhysicsWorld>();
  if (b->useGravity && physics) v += physics->gravity() * dt;
  float vLong = Vector3::dot(v, forward);
  float vLat = Vector3::dot(v, side);

  float mLong = shareMass(*b, hit_.point, forward, sharing);
  float mLat = shareMass(*b, hit_.point, side, sharing);

  const GroundMaterial* material = GroundMaterial::of(hit_.collider);
  appliedForward_ = forwardFriction.stiffness * (material ? material->forwardStiffness : 1);
  appliedSideways_ = sidewaysFriction.stiffness * (material ? material->sidewaysStiffness : 1);
  float groundForward = material ? material->forwardStiffness : 1;
  float groundSideways = material ? material->sidewaysStiffness : 1;
  float normalImpulse = force * dt;
  brakeImpulse += rollingResistance * normalImpulse * radius;

  const TyreImpulses tyre = solveTyre({vLong, vLat, mLong, mLat, normalImpulse, radius, inertia, spin_, brakeImpulse,
                                       groundForward, groundSideways},
                                      forwardFriction, sidewaysFriction);
  spin_ = tyre.spin;
  hit_.forwardSlip = tyre.forwardSlip;
  hit_.sidewaysSlip = tyre.sidewaysSlip;
  spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, 2 * mathf::PI);

  Vector3 push = up * force + (forward * tyre.forward + side * tyre.sideways) / dt;
  b->addForceAtPosition(push, hit_.point);
  if (ground && !ground->isKinematic) ground->addForceAtPosition(-push, hit_.point);
}

}  // namespace th
