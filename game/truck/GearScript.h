#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace th {
class AudioSource;
class Slider;
class Text;
}  // namespace th

namespace game {

class TRK_CarControllerV3;

/// Plays a random clip of `clips` (sound resource paths) once on the object's own audio source.
void playRandomOneShot(th::Component& owner, const std::vector<std::string>& clips);

/// The on-screen gear lever: the integer part of the slider's value is the lever position
/// (0 P, 1 R, 2 N, 3 D). Put it on the slider's object; bind the slider's value change to
/// ChangeGear(). Pressing the lever asks for the in-game pause ad.
class GearScript : public th::Behaviour<GearScript>, public th::PointerHandler {
public:
  th::Ref<th::Slider> GearSlider;
  /// Found on the object tagged "Player" when empty.
  th::Ref<TRK_CarControllerV3> myCar;
  /// The driver figure's object (tagged "Driver"), if any.
  th::Ref<th::GameObject> Driver;
  /// Lever clunks, sound resource paths.
  std::vector<std::string> GearSounds{"Sounds/GearClunk"};

  /// Applies the lever's value: a clunk, the controller's GearKnob, the driver's hand.
  void ChangeGear();

  void start() override;
  unsigned handledPointerEvents() const override { return kDown; }
  void onPointerDown(const th::PointerEventData& event) override;
};

/// The lever letter beside the lever: P, R, H (4x), N, or D with the gear number.
class GearInfo : public th::Behaviour<GearInfo> {
public:
  th::Ref<th::Text> txt;
  th::Ref<TRK_CarControllerV3> myc;

  /// The letter for the controller's state.
  static std::string letter(const TRK_CarControllerV3& c);

  void start() override;
  void update() override;
};

/// Asks the driver figure for its hand on the lever when one is tagged "Driver".
void driverChangeGear(th::World& world);

}  // namespace game
