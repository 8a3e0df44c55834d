#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "game/publisher/ClientIde.h"

namespace game {

/// Requests a fixed ad kind when a pointer goes down on its control; failures stay silent.
class ClickAD : public th::Behaviour<ClickAD>, public th::PointerHandler {
 public:
  ADClass _adtype = ADClass::ShowADOnAnyWhere;
  unsigned handledPointerEvents() const override { return kDown; }
  void onPointerDown(const th::PointerEventData& event) override;
};

/// Guarded host call by name with its own failure log.
class OV_ClickAD : public th::Behaviour<OV_ClickAD>, public th::PointerHandler {
 public:
  static void ShowAD(th::World& world, std::string_view name);
  unsigned handledPointerEvents() const override { return kDown; }
};

/// A stage-end element: hides its continue element whenever shown; Onclick requests "108".
class ShowADOnFinish : public th::Behaviour<ShowADOnFinish> {
 public:
  th::Ref<th::GameObject> JIXUYOUXI;
  void onEnable() override;
  void Onclick();
};

}  // namespace game
