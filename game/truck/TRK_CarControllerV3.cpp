/*
 * Adds the game's rules around the vehicle layer's drivetrain. Lever, drive mode and steering
 * choices are stored as flags and definition values, which the wheels and the dashboard read back
 * later. Each frame and each physics step first corrects the gear and inputs in driverInputs(),
 * then hands over to the base controller. Heat builds in the physics step, while the warning and
 * the failure it causes are decided per frame. Overheating and rolling over both end in
 * reportLevelFailed(), which messages the stage object.
 */
#include "game/truck/TRK_CarControllerV3.h"

#include <cmath>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/common/PrefKeys.h"
#include "game/truck/Pulse.h"
#include "game/truck/TRK_WheelCollider.h"

namespace game {

namespace {

constexpr float kStartSoundMinDistance = 5, kStartSoundMaxDistance = 10;
/// The engine start sequence lingers this long after the engine runs before it ends.
constexpr double kStartSettle = 1.0;
/// Reversing sound volume per wheel rpm.
constexpr float kReverseRpmToVolume = 1.0f / 100.0f;

}  // namespace

TRK_CarControllerV3::TRK_CarControllerV3(th::VehicleDef vehicle) : Behaviour(std::move(vehicle)) {
  def.applyWheelInputs = false;
}

th::VehicleSettings& TRK_CarControllerV3::settings() const { return th::VehicleSettings::of(world()); }

// Gives the base controller the vehicle-layer wheel found on the same object as each game wheel.
// Unset main wheels stay empty, extra ones without a wheel are dropped, and clearing the list
// first lets this run again without duplicates.
void TRK_CarControllerV3::linkWheels() {
  auto base = [](const th::Ref<TRK_WheelCollider>& w) -> th::Ref<th::WheelCollider> {
    if (!w) return {};
    return th::Ref<th::WheelCollider>(w->gameObject().getComponent<th::WheelCollider>());
  };
  frontLeftWheel = base(FrontLeftWheelCollider);
  frontRightWheel = base(FrontRightWheelCollider);
  rearLeftWheel = base(RearLeftWheelCollider);
  rearRightWheel = base(RearRightWheelCollider);
  extraRearWheels.clear();
  for (const auto& w : ExtraRearWheelsCollider)
    if (auto b = base(w)) extraRearWheels.push_back(b);
}

void TRK_CarControllerV3::awake() {
  VehicleController::awake();
  // Repeated from the constructor because def can be replaced in between; with the flag on, the
  // vehicle layer would apply its own wheel inputs as well as the game wheels.
  def.applyWheelInputs = false;
  linkWheels();
  StartEngine();
}

void TRK_CarControllerV3::start() {
  if (th::GameObject* figure = world().findWithTag(kDriverTag)) Driver = th::Ref<th::GameObject>(figure);
  auto* prefs = world().findSystem<th::Prefs>();
  // Without a preference store the on-screen steering wheel is chosen.
  SteerMethod(prefs ? prefs->getInt(keys::kSteer) : kSteerWheel);
  if (th::GameObject* body = world().find(kBodyMesh)) brn = th::Ref<th::GameObject>(body);
  // Before the menu has chosen a quality the device's own level stands in.
  auto* platform = world().findSystem<th::Platform>();
  int fallbackQuality = platform ? platform->qualityLevel() : th::kDefaultQualityLevel;
  Qualiter(prefs ? prefs->getInt(keys::kQlty, fallbackQuality) : fallbackQuality);
  // The marker's world position is converted into the truck's local space, in which the body's
  // centre of mass is given.
  if (COM)
    if (th::Rigidbody* b = body()) b->setCenterOfMass(transform().inverseTransformPoint(COM->transform().position()));
  coolercount = kParkCooling;
}

void TRK_CarControllerV3::driverInputs() {
  // 4x turns the automatic gearbox off, so this holds the truck in gear index 0, the first gear,
  // unless the lever is in reverse.
  if (!reversele && !settings().useAutomaticGear && currentGear != 0) currentGear = 0;
  // A player's truck without control gets no throttle and a full handbrake, while a truck driven
  // by code keeps the inputs it was given.
  if (!AIController && !canControl) {
    gasInput = 0;
    brakeInput = 0;
    handbrakeInput = 1;
  }
  _steerInput = th::mathf::clamp(steerInput, -1.0f, 1.0f);
}

void TRK_CarControllerV3::update() {
  heatWarning();
  // Comes before the base update so that it works with the corrected gear and inputs.
  driverInputs();
  VehicleController::update();
  if (engineSound) {
    engineSound->setVolume(soundLevels().engineVolume);
    engineSound->setPitch(soundLevels().enginePitch);
  }
  rolloverCheck(time().deltaTime);
}

void TRK_CarControllerV3::fixedUpdate() {
  // Again at each step: the wheels read the gear and inputs at the step, not at the last frame.
  driverInputs();
  heatStep(time().deltaTime);
  VehicleController::fixedUpdate();
  reversingStep();
}

// Full throttle adds 1 per second in 2x and 4 in 4x, so the warning level of 450 is reached from
// cold in 450 or 112.5 seconds. Park takes off 40 per second at the same time, a net loss of 39 at
// full throttle in 2x; the result never drops below 0.
void TRK_CarControllerV3::heatStep(float dt) {
  EngineHeat += dt * _gasInput() * Heater;
  if (ParkPos) EngineHeat -= dt * coolercount;
  EngineHeat = std::max(EngineHeat, 0.0f);
}

void TRK_CarControllerV3::heatWarning() {
  if (EngineHeat > kFailureHeat) {
    // onceWork makes the kill and the report happen once per overheat; engineStart() clears it, so
    // a restarted engine that is still too hot fails again.
    if (!onceWork) {
      KillEngine();
      onceWork = true;
      reportLevelFailed();
    }
    return;
  }
  bool warn = EngineHeat > kWarningHeat;
  // The text itself is the record of the current state: nothing is touched unless the warning has
  // to switch on or off.
  if (!dangerText || (dangerText->text == kDangerText) == warn) return;
  if (auto* blink = dangerText->gameObject().getComponent<buttondikkat>()) blink->setEnabled(true);
  dangerText->text = warn ? std::string(kDangerText) : std::string();
  if (DikkatHandle) DikkatHandle->setActive(warn);
}

void TRK_CarControllerV3::reportLevelFailed() {
  th::GameObject* root = world().find(kStageRoot);
  // An unanswered message is treated like a missing stage object, so a failure that nobody handles
  // still reaches the log.
  if (!root || !root->sendMessage("LevelFailed"))
    log().error("TRK_CarControllerV3: no stage controller on \"Canvas\" to report the failure to");
}

void TRK_CarControllerV3::GearKnob(int pos) {
  switch (pos) {
    // Park starts no gear change and leaves the semi-automatic setting alone; the wheels cut the
    // torque themselves when ParkPos is set.
    case kLeverPark:
      ParkPos = true;
      NullPos = false;
      reversele = false;
      break;
    case kLeverReverse:
      ParkPos = false;
      NullPos = false;
      // Besides starting the reversing sound, this flag keeps driverInputs() from forcing first
      // gear in 4x.
      reversele = true;
      def.semiAutomaticGear = false;
      startGearChange(-1);
      break;
    case kLeverNeutral:
      ParkPos = false;
      // Neutral lives in this flag, which makes the wheels use their fixed neutral torque; the
      // gearbox itself goes to index 0, a forward gear.
      NullPos = true;
      reversele = false;
      def.semiAutomaticGear = false;
      startGearChange(0);
      break;
    case kLeverDrive:
      ParkPos = false;
      NullPos = false;
      reversele = false;
      def.semiAutomaticGear = true;
      // In 4x driverInputs() pulls the gear back to index 0, so this request lasts only in 2x.
      startGearChange(1);
      break;
    default:
      break;
  }
}

// The drive type, the extra axles, the heating rate and the gearbox mode must change together:
// fourByFour() reads only the extra-axle flag, and driverInputs() reads only the automatic one.
void TRK_CarControllerV3::ChangeWheel(int IO) {
  bool fourWheel = IO == kDrive4x;
  Heater = fourWheel ? kHeater4x : kHeater2x;
  def._wheelTypeChoise = fourWheel ? th::WheelType::AWD : th::WheelType::RWD;
  def.applyEngineTorqueToExtraRearWheelColliders = fourWheel;
  settings().useAutomaticGear = !fourWheel;
  if (fourWheel) currentGear = 0;
}

void TRK_CarControllerV3::SteerMethod(int x) {
  th::VehicleSettings& s = settings();
  // Buttons have no flag of their own: they are in use when both this and the steering-wheel flag
  // are false.
  s.useAccelerometerForSteering = x != kSteerWheel && x != kSteerButtons;
  s.useSteeringWheelForSteering = x == kSteerWheel;
  auto* prefs = world().findSystem<th::Prefs>();
  s.steeringChosen = prefs && prefs->getInt(keys::kSteertimes) == 1;
}

bool TRK_CarControllerV3::onMessage(std::string_view name, const th::MessageArg& arg) {
  if (name != kSteerMessage) return false;
  SteerMethod(arg.toInt());
  return true;
}

void TRK_CarControllerV3::rolloverCheck(float dt) {
  th::Rigidbody* b = body();
  if (speed >= kRolloverSpeed || !b || b->isKinematic || !settings().autoReset) return;
  float roll = transform().eulerAngles().z;
  // The band is measured on a 0 to 360 scale: a roll of 90 counts, while 330, a lean of 30 the
  // other way, does not.
  if (roll > kRollMin && roll < kRollMax) resetTime += dt;
  if (resetTime > kRolloverSeconds) {
    reportLevelFailed();
    // Starting again from zero spaces the reports, so a truck left on its side needs another three
    // seconds before the next one.
    resetTime = 0;
  }
}

void TRK_CarControllerV3::reversingStep() {
  th::AudioSource* source = reversingSound.get();
  if (!source) return;
  if (reversele) {
    // Speed of the wheel drives both volume and pitch: 50 rpm in either direction gives 0.5, and
    // no rear-right wheel gives silence.
    float level = rearRightWheel ? std::fabs(rearRightWheel->rpm()) * kReverseRpmToVolume : 0;
    source->setVolume(level);
    source->setPitch(level);
    // Called only when idle, because playing again on every physics step would keep restarting the
    // clip.
    if (!source->isPlaying()) source->play();
  } else {
    source->stop();
    source->setVolume(0);
    source->setPitch(0);
  }
}

void TRK_CarControllerV3::gearChangeStarted(int) {
  if (th::GameObject* figure = world().findWithTag(kDriverTag)) figure->sendMessage("ChangeGear");
}

// Runs across frames: the engine counts as stopped until the start delay has passed, then gets
// fuel, and the temporary sound object is removed after a further second.
th::Sequence TRK_CarControllerV3::engineStart() {
  engineRunning = false;
  onceWork = false;
  th::GameObject& holder = world().createObject("Engine Start AudioSource", &transform());
  holder.transform().setLocalPosition(th::Vector3::zero());
  auto& source = holder.addComponent<th::AudioSource>();
  source.setMinDistance(kStartSoundMinDistance);
  source.setMaxDistance(kStartSoundMaxDistance);
  source.setVolume(1);
  source.setLoop(false);
  if (auto* audio = world().findSystem<th::AudioSystem>()) source.setClip(audio->loadClip(engineStartClip));
  source.play();
  // Held as a Ref because the object may be destroyed during the waits; it is tested again before
  // being destroyed here.
  th::Ref<th::GameObject> startSound(holder);
  co_await th::waitFixedSeconds(def.engineStartDelay);
  engineRunning = true;
  fuelInput = 1;
  co_await th::waitSeconds(kStartSettle);
  if (startSound) world().destroy(*startSound);
}

}  // namespace game
