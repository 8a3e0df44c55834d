#pragma once
#include <string>

namespace game {

/// What the dashboard takes from the stage controller on "Canvas": the stage's fan and
/// thermometer textures. The stage controller implements it, so the truck needs no stage code.
class DashboardArt {
public:
  virtual ~DashboardArt() = default;
  virtual const std::string& fanTexture() const = 0;
  virtual const std::string& temperatureTexture() const = 0;
};

}  // namespace game
