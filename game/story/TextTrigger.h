#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

/// An invisible volume that starts a dialogue line once per scene load when the truck enters it.
/// Dalko speaks when `Dalko` is set (also with `Yaven` set), else Yaven when `Yaven` is set, else the radio.
class TextTrigger : public th::Behaviour<TextTrigger> {
public:
  /// Id of the line in the game text table.
  std::string s;
  bool once = false;
  bool Dalko = false;
  bool Yaven = false;

  void awake() override;
  void onTriggerEnter(th::Collider& other) override;
};

}  // namespace game
