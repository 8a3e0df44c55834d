#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace th {
class Text;
}

namespace game {

class Hooker;

/// What the winch is doing, beside its power slider: while the cable is on, it asks for power
/// when the slider is at 0 and otherwise shows the cable's length as it shortens.
class WinchReadout : public th::Behaviour<WinchReadout> {
public:
  th::Ref<Hooker> Winch;
  /// Shown only while the cable is on.
  th::Ref<th::Text> Status;
  /// The captions, from the game texts "ui_winch_slide" and "ui_winch_pulling" when the world has
  /// them; "{m}" stands for the cable's length in whole metres.
  std::string askForPower = "Slide to pull";
  std::string pulling = "Pulling {m} m";

  void start() override;
  void update() override;
};

}  // namespace game
