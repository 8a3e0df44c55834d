/*
 * Looks up a world's shared settings here, so the header only forward-declares World.
 */
#include "engine/vehicle/VehicleSettings.h"

#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace th {

VehicleSettings& VehicleSettings::of(World& world) { return singletonSystem<VehicleSettings>(world); }

}  // namespace th
