#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
// Hooker.h only declares these, and its handles need them whole to be copied.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/logging/Hooker.h"
#include "game/logging/TreeHookFinder.h"

namespace game {

/// The winch tutorial: once the truck reaches its trigger volume, the winch controls unlock and
/// the winch button pulses until a search runs or a trunk is hooked; with a trunk hooked a hint
/// shows how to pull the winch lever; a fully pulled lever ends the tutorial and opens level 2.
class tutorial_2 : public th::Behaviour<tutorial_2> {
public:
  /// Winch lever value when fully pulled.
  static constexpr float kFullPull = 1;
  static constexpr th::Vector3 kLeverHintScale{2.289565f, 2.28957f, 2.28957f};
  /// The level the finished tutorial opens.
  static constexpr int kOpensLevel = 2;

  th::Ref<th::Button> wrenchb;
  th::Ref<th::Slider> wrenchs;
  bool once = false;
  th::Ref<Hooker> hook;
  th::Ref<TreeHookFinder> searcher;
  th::Template HookObj;
  /// The winch-lever hint, once made.
  th::Ref<th::GameObject> hooker;
  th::Ref<th::GameObject> objStart, objTarget;
  /// The panel explaining the winch.
  th::Ref<th::GameObject> hookShow;

  void awake() override;
  void update() override;
  void onTriggerEnter(th::Collider& other) override;

private:
  void finish();
};

}  // namespace game
