#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Graphic.h"
#include "game/truck/TRK_WheelCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace th {
class VehicleSettings;
}

namespace game {

/// The player's truck on the vehicle layer's drivetrain, with the game's own rules: engine heat
/// and overheat, the "Danger" warning, the four-position lever, 2x/4x drive modes, the
/// rollover failure, steering method, graphics quality and impact sounds. Its wheels
/// (`TRK_WheelCollider`) set torque, brakes and steering every frame, so the vehicle layer's own
/// wheel inputs stay off.
class TRK_CarControllerV3 : public th::Behaviour<TRK_CarControllerV3, th::VehicleController> {
public:
  static constexpr std::string_view kPlayerTag = "Player";
  static constexpr std::string_view kDriverTag = "Driver";
  static constexpr std::string_view kStageRoot = "Canvas";
  static constexpr std::string_view kBodyMesh = "Dalko_Decimated";
  static constexpr std::string_view kImpactPlayer = "Audier";
  static constexpr std::string_view kRigiderTag = "Rigider";
  static constexpr std::string_view kDangerText = "Danger";
  /// Heat above which the warning shows, and above which the engine fails the stage.
  static constexpr float kWarningHeat = 450;
  static constexpr float kFailureHeat = 500;
  /// Heat gained per second at full throttle.
  static constexpr float kHeater2x = 1;
  static constexpr float kHeater4x = 4;
  /// Heat lost per second in P.
  static constexpr float kParkCooling = 40;
  /// Lever positions.
  static constexpr int kLeverPark = 0, kLeverReverse = 1, kLeverNeutral = 2, kLeverDrive = 3;
  /// Drive selector value for 4x.
  static constexpr int kDrive4x = 1;
  /// Steering methods.
  static constexpr int kSteerWheel = 0, kSteerButtons = 1;
  /// Named message whose integer argument is handed to SteerMethod (the options overlay sends it).
  static constexpr std::string_view kSteerMessage = "SteerMethod";
  /// Seconds on the side (below kRolloverSpeed km/h) that fail the stage, and the roll band (degrees).
  static constexpr float kRolloverSeconds = 3;
  static constexpr float kRolloverSpeed = 5;
  static constexpr float kRollMin = 60, kRollMax = 300;

  /// The game's wheels set torque, brakes and steering themselves, so `def.applyWheelInputs` is
  /// turned off.
  explicit TRK_CarControllerV3(th::VehicleDef vehicle = {});

  // Inputs besides the vehicle layer's.
  /// Steering actually applied, -1..1.
  float _steerInput = 0;
  /// True for a truck driven by code: no player input is read or cleared.
  bool AIController = false;

  // Wheels of the game (each one carries its vehicle-layer wheel).
  th::Ref<TRK_WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider;
  th::Ref<TRK_WheelCollider> RearLeftWheelCollider, RearRightWheelCollider;
  std::vector<th::Ref<TRK_WheelCollider>> ExtraRearWheelsCollider;

  /// The driver figure's object (tagged "Driver"), found at start; may be empty.
  th::Ref<th::GameObject> Driver;
  /// Seconds spent lying on the side, summed over separate tilts.
  float resetTime = 0;

  // The game's fields.
  float EngineHeat = 0;
  float Heater = kHeater2x;
  float coolercount = kParkCooling;
  bool ParkPos = false;
  bool NullPos = false;
  bool reversele = false;
  bool onceWork = false;
  th::Ref<th::Text> dangerText;
  th::Ref<th::GameObject> DikkatHandle;
  th::Ref<th::GameObject> brn;

  // Scene values.
  /// Centre-of-mass marker, a child of the truck.
  th::Ref<th::GameObject> COM;
  /// Plays while reversing; its volume and pitch follow the rear-right wheel.
  th::Ref<th::AudioSource> reversingSound;
  /// Loops with the engine; volume and pitch come from the vehicle layer's sound levels.
  th::Ref<th::AudioSource> engineSound;
  std::string engineStartClip = "Sounds/EngineStart";

  /// Moves the lever: 0 P, 1 R, 2 N, 3 D; other values do nothing.
  void GearKnob(int pos);
  /// IO = 1 selects 4x, any other value 2x.
  void ChangeWheel(int IO);
  /// 0 on-screen steering wheel, 1 left/right buttons, anything else tilt.
  void SteerMethod(int x);
  /// Graphics quality 0..3; any value other than 0, 1 or 2 gives the far view of 3.
  void Qualiter(int x);
  void KillEngine() { killEngine(); }
  void StartEngine() { startEngine(); }
  void KillOrStartEngine() { killOrStartEngine(); }

  /// Effective throttle, 0..1 (0 with the engine stopped, while changing gear or on the limiter).
  float _gasInput() const { return effectiveGas(); }
  /// Effective brake, 0..1.
  float _brakeInput() const { return effectiveBrake(); }
  /// True while the extra rear axles are driven, which is how the cab tells 4x.
  bool fourByFour() const { return def.applyEngineTorqueToExtraRearWheelColliders; }
  /// The world's shared vehicle settings.
  th::VehicleSettings& settings() const;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const th::Collision& collision) override;
  /// Answers kSteerMessage; other messages are not handled.
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;

protected:
  /// Tells the driver figure (tagged "Driver") to move the lever.
  void gearChangeStarted(int gear) override;
  th::Sequence engineStart() override;

private:
  void heatWarning();
  /// Forced first gear in 4x, inputs cleared without control, the steering applied.
  void driverInputs();
  void heatStep(float dt);
  void reversingStep();
  void rolloverCheck(float dt);
  void reportLevelFailed();
  void linkWheels();
  void playImpact(const th::Collision& collision);
  void playCrashSound();
};

}  // namespace game
