#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace game {

/// The first tutorial: shows how to drag the gear lever to D (then points at the accelerator),
/// and, once the truck reaches its trigger volume, explains and unlocks the drive selector.
class tutroail_1 : public th::Behaviour<tutroail_1> {
public:
  /// Lever value of D.
  static constexpr float kDrive = 3;
  static constexpr th::Vector3 kTorqueHintScale{2.692329f, 1, 1};

  th::Ref<th::Slider> Gear;
  th::Ref<th::Slider> wrench;
  /// The drive selector (2x/4x).
  th::Ref<th::Slider> ceker;
  th::Ref<th::Button> wrenchb;
  th::Template Handlegear;
  th::Template HandleTorq;
  th::Ref<th::GameObject> GearStartPos, GearEndPos;
  th::Ref<th::GameObject> torqtutostart, torqtutotarget;
  /// The gear-lever hint made when created.
  th::Ref<th::GameObject> gho;
  /// The panel explaining the drive selector.
  th::Ref<th::GameObject> torqanlat;
  bool once = false;

  void awake() override;
  void update() override;
  void onTriggerEnter(th::Collider& other) override;
};

/// Makes a sliding hint from `hint` sliding from `start` to `target`, parented first to `start`
/// (with `scale`) and then beside `target`, placed at `start`; null when any part is missing.
th::GameObject* makeSlidingHint(th::World& world, const th::Template& hint, th::GameObject* start,
                                th::GameObject* target, th::Vector3 scale, bool throughStart = true);

}  // namespace game
