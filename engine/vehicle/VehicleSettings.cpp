#include "engine/vehicle/VehicleSettings.h"

#include "engine/core/World.h"

namespace th {

VehicleSettings& VehicleSettings::of(World& world) {
  if (auto* settings = world.findSystem<VehicleSettings>()) return *settings;
  return world.addSystem<VehicleSettings>();
}

}  // namespace th
