#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectBox.h"
#include "game/camera/ScreenSpot.h"

namespace game {

/// A tree marker on the screen: follows its tree's projection on the canvas, held inside the
/// canvas less `Keep` so it never slips behind the dashboard or off the screen; vanishes when the
/// tree is more than 20 from the winch anchor or off its 75-degree cone, and connects the winch
/// when tapped.
class Targetter : public th::Behaviour<Targetter> {
public:
  /// Metres and degrees beyond which a marker is removed.
  static constexpr float kKeepReach = 20;
  static constexpr float kKeepCone = 75;

  /// The tree.
  th::Ref<th::GameObject> WorldObject;
  /// The marker's own box (its object's box when not set).
  th::Ref<th::RectBox> UI_Element;
  /// The box of the marker's root canvas.
  th::Ref<th::RectBox> CanvasRect;
  /// The winch anchor.
  th::Ref<th::GameObject> truck;
  /// Canvas units the marker's centre keeps from each edge (the cab's controls, the dashboard).
  ScreenInset Keep;

  /// The marker's button: connects the winch to the tree (nothing when the tree is gone).
  void Connect();

  void start() override;
  void update() override;
};

}  // namespace game
