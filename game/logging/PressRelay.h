#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace game {

/// Reports a pointer going down on its object without taking the event from the widget there
/// (a slider keeps its drag): every pointer handler of the pressed object is told.
class PressRelay : public th::Behaviour<PressRelay>, public th::PointerHandler {
public:
  th::UiEvent<> onDown;

  unsigned handledPointerEvents() const override { return kDown; }
  void onPointerDown(const th::PointerEventData&) override { onDown.invoke(); }
};

}  // namespace game
