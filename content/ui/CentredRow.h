#pragma once
#include "engine/core/Component.h"

namespace content::ui {

/// Lays the shown children of its object out in one row centred on the object, `step` apart, so
/// a row stays centred whichever of its buttons the game hides.
class CentredRow : public th::Behaviour<CentredRow> {
public:
  /// Distance between the centres of neighbouring children.
  float step = 0;

  /// Places the children now; also run after every frame's updates, before drawing.
  void arrange();
  void onEnable() override { arrange(); }
  void lateUpdate() override { arrange(); }
};

}  // namespace content::ui
