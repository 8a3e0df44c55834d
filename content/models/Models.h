#pragma once
#include <string_view>
#include <vector>
#include <string>

#include "engine/core/System.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace th {
class GameObject;
class Log;
class TextureLibrary;
class Transform;
class World;
}  // namespace th

namespace content::models {

/// Names of the truck's parts, children of the truck's root (wheels and the crank sit deeper).
namespace parts {
inline constexpr const char* kCab = "Cab";
inline constexpr const char* kCabGlass = "CabGlass";
inline constexpr const char* kBed = "Bed";
inline constexpr const char* kChassis = "Chassis";
/// Front left, front right, then the two rear axles, left before right.
inline constexpr const char* kWheels[6] = {"Wheel_FL", "Wheel_FR", "Wheel_ML", "Wheel_MR", "Wheel_RL", "Wheel_RR"};
inline constexpr const char* kExhaust = "Exhaust";
/// An empty at the pipe's mouth, where exhaust smoke is emitted.
inline constexpr const char* kExhaustTip = "ExhaustTip";
inline constexpr const char* kWinch = "Winch";
/// Child of the winch, turning about the drum's axis (local X).
inline constexpr const char* kCrank = "Crank";
/// An empty at the winch drum, where the cable starts.
inline constexpr const char* kCableAnchor = "CableAnchor";
}  // namespace parts

/// Sizes of the truck, metres (the physics and the camera are set up from these).
struct TruckSize {
  static constexpr float kWheelRadius = 0.55f;
  static constexpr float kWheelWidth = 0.45f;
  /// Wheel centres: half track, height above the root, and axle positions along Z (forward).
  static constexpr float kHalfTrack = 1.0f;
  static constexpr float kAxleHeight = kWheelRadius;
  static constexpr float kFrontAxle = 2.6f;
  static constexpr float kMiddleAxle = -1.3f;
  static constexpr float kRearAxle = -2.7f;
  static constexpr float kLength = 8.2f;
  static constexpr float kWidth = 2.5f;
  static constexpr float kHeight = 3.4f;
};

/// The world's shared meshes and materials of our models, made on first use. Copies of one
/// model share them, so the GL backend draws all pines (or all rocks) in one instanced call.
class ModelKit final : public th::System {
public:
  /// Textures come from the world's TextureLibrary, else from the default texture folder.
  explicit ModelKit(th::World& world);
  ~ModelKit() override;
  ModelKit(const ModelKit&) = delete;
  ModelKit& operator=(const ModelKit&) = delete;

  /// The world's kit, added on first use.
  static ModelKit& of(th::World& world);

  /// A mesh by model part name ("Pine/Trunk", "Truck/Cab", "Rock/1" ...), built once.
  th::MeshPtr mesh(const std::string& name);
  /// A material by name ("Bark", "Pine", "Birch", "Rock", "Paint", "Metal", "Tyre", "Glass"...).
  th::MaterialPtr material(const std::string& name);
  /// A texture of the game's folder by name; null (logged) when missing.
  th::TexturePtr texture(const std::string& name);

private:
  th::MeshPtr makeMesh(const std::string& name);
  th::MaterialPtr makeMaterial(const std::string& name);

  struct Store;
  th::World& world_;
  std::unique_ptr<Store> store_;
};

/// A logging truck facing +Z with its root on the ground between the wheels: cab, bed with
/// stakes, chassis, six wheels, an exhaust pipe and a winch with a crank, named as in `parts`.
/// The six tyres share one "Tyre" material of this truck's own, blending the clean and the
/// muddy tyre texture by "_Blend", so one truck's mud never shows on another.
th::GameObject& buildTruck(th::World& world, th::Transform* parent = nullptr);

/// The tyre material of a truck built by buildTruck (what mud sets "_Blend" on), or null.
th::MaterialPtr truckTyreMaterial(th::GameObject& truck);

/// One piece of a tree model's crown, in the model's space: an upright cone (base at centre.y -
/// height / 2) or a sphere.
struct CrownPiece {
  bool sphere = false;
  th::Vector3 centre;
  float radius = 1;
  float height = 1;
};
/// The crown the foliage mesh of "Pine" or "Birch" is built from (empty for other names).
std::vector<CrownPiece> crownOf(std::string_view tree);

/// A pine: a trunk and stacked foliage cones, `height` metres tall, at `position` on the ground.
th::GameObject& buildPine(th::World& world, th::Vector3 position, float height = 12, th::Transform* parent = nullptr);
/// A birch: a pale trunk and rounded foliage, `height` metres tall.
th::GameObject& buildBirch(th::World& world, th::Vector3 position, float height = 10, th::Transform* parent = nullptr);
/// A rock about `size` metres across; `variant` picks one of three shapes.
th::GameObject& buildRock(th::World& world, th::Vector3 position, float size = 1.5f, int variant = 0,
                          th::Transform* parent = nullptr);
/// A felled log lying along its local Z, `length` metres long, 0.5 m thick.
th::GameObject& buildLog(th::World& world, th::Vector3 position, th::Quaternion rotation, float length = 6,
                         th::Transform* parent = nullptr);

}  // namespace content::models
