#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace th {

class VehicleController;

/// A held on-screen control (a pedal or a steering button) on a UI box with a raycast-target
/// graphic. Its input rises while a pointer holds it and falls back once released, step by
/// physics step, so it reaches the truck the same at any frame rate.
class TouchPedal : public Behaviour<TouchPedal>, public PointerHandler {
public:
  /// Input gained and lost per second while held and after release.
  float sensitivity = 5;
  float gravity = 5;
  /// Runs when a pointer goes down on the control.
  UiEvent<> onPressed;

  /// 0..1.
  float input() const { return input_; }
  bool isHeld() const { return held_; }
  /// Presses since the control was made; a watcher compares counts between frames.
  uint64_t pressCount() const { return presses_; }
  /// Holds or lets go as a pointer would (a replayed press counts and notifies like a touch).
  void setHeld(bool held);

  unsigned handledPointerEvents() const override { return kDown | kUp; }
  void onPointerDown(const PointerEventData& event) override;
  void onPointerUp(const PointerEventData& event) override;
  void fixedUpdate() override;
  void onDisable() override;

private:
  float input_ = 0;
  bool held_ = false;
  int pointer_ = 0;
  uint64_t presses_ = 0;
};

/// An on-screen steering wheel on a UI box: a drag around its centre turns it (clockwise steers
/// right) up to its lock, and once let go it springs back to the middle. Its transform turns
/// with it. Its spring back is stepped with the physics.
class SteeringWheelControl : public Behaviour<SteeringWheelControl>, public PointerHandler {
public:
  /// Lock either way, degrees of wheel turn.
  float maximumSteeringAngle = 270;
  /// Degrees per second back towards the middle after release.
  float releaseSpeed = 300;

  /// -1..1, right positive.
  float input() const { return angle_ / maximumSteeringAngle; }
  /// Degrees, clockwise positive.
  float wheelAngle() const { return angle_; }
  bool isHeld() const { return held_; }
  /// Turns the wheel to `angle` degrees and holds or releases it, as a replayed drag does.
  void setTurn(float angle, bool held);

  unsigned handledPointerEvents() const override { return kDown | kUp | kDrag; }
  void onPointerDown(const PointerEventData& event) override;
  void onDrag(const PointerEventData& event) override;
  void onPointerUp(const PointerEventData& event) override;
  void fixedUpdate() override;
  void onDisable() override;

private:
  /// Degrees of the pointer about the wheel's centre on screen, counter-clockwise from +x.
  float pointerAngle(const PointerEventData& event) const;
  void turnTo(float angle);

  float angle_ = 0;
  float grabAngle_ = 0;
  bool held_ = false;
  int pointer_ = 0;
};

/// How the player steers, chosen from the world's shared VehicleSettings.
enum class SteeringMethod { SteeringWheel, Buttons, Tilt };

/// The touch driving controls: writes the vehicle's gas, brake and steering inputs every physics
/// step from the pedals, the keys and the steering method of the shared settings, and every frame
/// shows only the steering controls of that method. Until the player has chosen a method once (`steeringChosen`), the
/// wheel stays hidden and the left and right buttons show.
class DrivingControls : public Behaviour<DrivingControls> {
public:
  /// The controller driven; empty finds the one on the object tagged "Player".
  Ref<VehicleController> vehicle;
  Ref<TouchPedal> gasPedal, brakePedal;
  Ref<TouchPedal> leftButton, rightButton;
  Ref<SteeringWheelControl> steeringWheel;

  /// Runs once for each press of either pedal, in the frame it happens.
  UiEvent<> onPedalPressed;
  /// Runs every frame in which the steering wheel is the method and its input is read.
  UiEvent<> onSteeringWheelRead;

  /// The method the settings ask for now.
  SteeringMethod method() const;
  /// Steering from the device's tilt (acceleration in g), -1..1.
  float tiltSteer() const;

  /// What the keyboard and a game pad ask for this frame, each 0..1 (steer -1..1): W/S or Up/Down,
  /// A/D or Left/Right (not while a tilt modifier is held), and the pad's axes.
  struct DesktopInput {
    float gas = 0, brake = 0, steer = 0;
  };
  DesktopInput desktopInput() const;

  void update() override;
  void fixedUpdate() override;

private:
  VehicleController* target();
  void show(SteeringMethod method);
  void reportPedalPresses();

  uint64_t gasPresses_ = 0, brakePresses_ = 0;
};

}  // namespace th
