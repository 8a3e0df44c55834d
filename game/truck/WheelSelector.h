#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace th {
class Slider;
class Text;
}  // namespace th

namespace game {

class TRK_CarControllerV3;

/// The 2x/4x drive selector on "TorqShift": the integer part of the slider's value is 0 for 2x,
/// 1 for 4x. Bind the slider's value change to WheelPick(). Its first, automatic pick asks for no
/// ad; every later pick asks for the in-game pause ad.
class WheelSelector : public th::Behaviour<WheelSelector> {
public:
  static constexpr std::string_view kObjectName = "TorqShift";
  static constexpr std::string_view kTutorialHint = "tutotorqanlat";
  static constexpr int kMainWheels = 4;
  static constexpr float kTextAlpha = 0.5f;

  th::Ref<th::Slider> mys;
  /// The wheel-formula text, handed over by the dashboard.
  th::Ref<th::Text> ckct;
  /// Click sounds, sound resource paths.
  std::vector<std::string> clicksounds{"Sounds/Click"};
  /// Wheels of the truck: its extra rear wheels + 4.
  int tc = kMainWheels;
  /// Scene value: the first pick also closes the tutorial hint.
  bool Tutorial = false;

  void WheelPick();
  /// Refreshes the wheel-formula text ("2x6" in green, "6x6" in red) with a short pulse.
  void ChangeCekerText();

  void start() override;

private:
  TRK_CarControllerV3* truck() const;
};

}  // namespace game
