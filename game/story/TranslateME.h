#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

/// A UI label that shows the game text whose id is its object name, in the font of the chosen
/// language. Labels ask "InfoText" at a random moment 0.1-0.5 s of real time after creation so
/// that a scene full of labels does not look them all up in one frame.
class TranslateME : public th::Behaviour<TranslateME> {
public:
  static constexpr float kMinimumDelay = 0.1f;
  static constexpr float kMaximumDelay = 0.5f;

  void awake() override;
  /// "Corrected" sets the label's text.
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;

private:
  th::Sequence translate();
};

}  // namespace game
