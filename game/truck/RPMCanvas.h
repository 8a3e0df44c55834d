#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace th {
class Image;
class RawImage;
class Text;
}  // namespace th

namespace game {

class TRK_CarControllerV3;

/// The dashboard: heat and engine-speed bars, the speed number, the heat trend, the fan and the
/// thermometer. On its first frame it builds the trend, danger and wheel-formula texts, the fan
/// and the thermometer beside the designer's speed text, and hands the danger text to the truck
/// and the wheel-formula text to the drive selector. The fan and thermometer textures are the
/// stage controller's (a DashboardArt on "Canvas").
class RPMCanvas : public th::Behaviour<RPMCanvas> {
public:
  th::Ref<TRK_CarControllerV3> myc;
  th::Ref<th::Image> Heat;
  th::Ref<th::Image> RPM;
  /// The speed number, also the template of the texts built at run time.
  th::Ref<th::Text> speed;
  th::Ref<th::Text> headMultipler;
  th::Ref<th::GameObject> fano;
  th::Ref<th::RawImage> temper;

  /// The heat trend as the dashboard writes it: "+" and the rate with one decimal, no leading zero.
  static std::string trendText(float heatPerSecond);

  void start() override;
  void update() override;

private:
  th::Text& copySpeedText(th::Vector3 position, float rotationZ, int fontSize);
  th::GameObject& newIcon(const char* name, th::Vector3 position, float scale);
};

}  // namespace game
