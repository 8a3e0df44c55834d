#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

namespace th {
class GameObject;
class World;
}  // namespace th

/// The two figures seated in the truck's cab: the driver (tagged "Driver", `IKControl`) with its
/// eye point "DriverHeadCamera", and the passenger (`MertuIkControl`), each with its hold points
/// in the cab. They carry no collider or mass, so the truck drives as it did without them.
namespace content::levels {

/// Names of the crew's objects under the truck (tests and the camera rig look them up).
inline constexpr const char* kDriverFigure = "Driver";
inline constexpr const char* kPassengerFigure = "Passenger";
inline constexpr const char* kDriverEye = "DriverHeadCamera";
/// The driver's clothed body, hidden with the figure at the lowest quality.
inline constexpr const char* kDriverBody = "Dalko_Decimated";
inline constexpr const char* kPassengerBody = "PassengerBody";
inline constexpr const char* kSteeringWheel = "SteeringWheel";
inline constexpr const char* kGearKnob = "GearKnob";
inline constexpr const char* kWinchCrank = "WinchCrank";

/// Keeps a seated figure's other limbs on their holds: the feet on the floor, the free hand on
/// its knee or armrest. The figure's own IK component sets the limbs it moves itself.
class CabSeat : public th::Behaviour<CabSeat> {
public:
  th::Ref<th::Animator> animator;
  th::Ref<th::GameObject> leftFoot;
  th::Ref<th::GameObject> rightFoot;
  th::Ref<th::GameObject> leftHand;

  void start() override;
  void onAnimatorIK(int layer) override;
};

/// Seats the driver and the passenger in the cab of `truck` (our truck model's root, facing +Z).
void seatCabCrew(th::World& world, th::GameObject& truck);

}  // namespace content::levels
