#pragma once
#include "engine/core/Component.h"

namespace th {

class GameObject;

/// A transparency group: its alpha multiplies into everything beneath; it can make the widgets
/// beneath non-interactable or let pointers pass through them. Groups above it apply too,
/// unless it ignores parent groups.
class CanvasGroup : public Behaviour<CanvasGroup> {
public:
  float alpha() const { return alpha_; }
  /// alpha: clamped to 0..1.
  void setAlpha(float alpha);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void onEnable() override;
  void onDisable() override;

private:
  float alpha_ = 1;
};

/// Product of the alphas of the enabled groups on `object` and above it.
float groupAlpha(const GameObject& object);
/// False when an enabled group on `object` or above it is not interactable.
bool groupsAllowInteraction(const GameObject& object);
/// False when an enabled group on `object` or above it lets pointers pass.
bool groupsBlockRaycasts(const GameObject& object);

}  // namespace th
