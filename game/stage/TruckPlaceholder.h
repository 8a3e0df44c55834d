#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Stand-ins for the truck's components until the truck and gear-lever code lands: they carry
// only the fields the stage controller fills in when a stage starts.
namespace game {

/// The truck controller as the stage controller sees it: it holds the gear-lever hint.
class TRK_CarControllerV3 : public th::Behaviour<TRK_CarControllerV3> {
public:
  /// The gear-lever hint, handed over by the stage controller; the controller shows it.
  th::Ref<th::GameObject> DikkatHandle;
};

/// The gear-lever hint's slide from its start point to its target point.
class ImlecKaydirici : public th::Behaviour<ImlecKaydirici> {
public:
  th::Ref<th::GameObject> StartPoint;
  th::Ref<th::GameObject> TargetPoint;
  /// Units per second.
  float speed = 1;
};

}  // namespace game
