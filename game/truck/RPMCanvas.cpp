/*
 * Builds the run-time dashboard elements once in start() and redraws them from the truck's state
 * in update(). The new texts are clones of the speed text, and the icons are fresh objects under
 * the same parent, so all of them share one coordinate space. The truck and the drive selector
 * receive references to two of the texts and write them from then on. update() only reads the
 * truck, and it tests each element before use, since start() can end before building them.
 */
#include "game/truck/RPMCanvas.h"

#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "game/truck/DashboardArt.h"
#include "game/truck/Needles.h"
#include "game/truck/Pulse.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/WheelSelector.h"

namespace game {

namespace {

// The run-time elements' layout, in the speed text's parent space (the dashboard's reference layout).
constexpr th::Vector3 kTrendAt{61, -510, 0};
constexpr int kTrendFont = 140;
constexpr th::Vector3 kDangerAt{599, -37, 0};
constexpr float kDangerTilt = 40;
constexpr int kBigFont = 200;
constexpr th::Vector3 kFormulaAt{1206, -126, 0};
constexpr th::Vector3 kFanAt{412, -297, 0};
constexpr float kFanScale = 3;
constexpr float kFanAlpha = 0.5f;
constexpr th::Vector3 kThermometerAt{-285, -514, 0};
constexpr float kThermometerScale = 2.737487f;
constexpr const char* kParkTrend = "- 5";

// Null when there is no "Canvas" or it carries no DashboardArt; the caller then leaves the
// textures unset.
const DashboardArt* stageArt(const th::World& world) {
  th::GameObject* canvas = world.find("Canvas");
  return canvas ? canvas->getComponent<DashboardArt>() : nullptr;
}

}  // namespace

// Rounds to one decimal first and strips the zero afterwards: 0.5 becomes "0.5", ".5", then "+.5",
// while 4 becomes "+4.0" because its leading digit is not a zero.
std::string RPMCanvas::trendText(float heatPerSecond) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(heatPerSecond));
  std::string s = digits;
  // The dashboard's number pattern drops the zero before the point.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return "+" + s;
}

// Needs a valid speed text, which start() checks before the first call. Position, tilt and scale
// are local values, so they are set after the copy has joined the parent they are measured in.
th::Text& RPMCanvas::copySpeedText(th::Vector3 position, float rotationZ, int fontSize) {
  th::Transform& source = speed->transform();
  th::GameObject& copy = world().instantiate(speed->gameObject(), source.position(), source.rotation());
  copy.transform().setParent(source.parent());
  copy.transform().setLocalPosition(position);
  copy.transform().setLocalEulerAngles({0, 0, rotationZ});
  copy.transform().setLocalScale(th::Vector3::one());
  th::Text& text = *copy.getComponent<th::Text>();
  text.fontSize = fontSize;
  return text;
}

th::GameObject& RPMCanvas::newIcon(const char* name, th::Vector3 position, float scale) {
  th::GameObject& icon = world().createObject(name, speed->transform().parent());
  icon.addComponent<th::RectBox>();
  icon.transform().setLocalPosition(position);
  icon.transform().setLocalScale({scale, scale, scale});
  return icon;
}

void RPMCanvas::start() {
  // A truck assigned beforehand is kept; otherwise the one on this object's root is used.
  if (!myc) myc = th::Ref<TRK_CarControllerV3>(transform().root().gameObject().getComponent<TRK_CarControllerV3>());
  if (!speed) {
    log().error("RPMCanvas: no speed text to build the dashboard from");
    return;
  }
  headMultipler = th::Ref<th::Text>(copySpeedText(kTrendAt, 0, kTrendFont));

  th::Text& danger = copySpeedText(kDangerAt, kDangerTilt, kBigFont);
  danger.gameObject().addComponent<buttondikkat>();
  // Emptied because the truck's heatWarning() compares this text with "Danger" to tell whether the
  // warning is already showing.
  danger.text.clear();
  danger.color = th::Color::red();
  if (myc) myc->dangerText = th::Ref<th::Text>(danger);

  th::Text& formula = copySpeedText(kFormulaAt, 0, kBigFont);
  formula.text.clear();
  if (th::GameObject* selectorObject = world().find(WheelSelector::kObjectName))
    if (auto* selector = selectorObject->getComponent<WheelSelector>()) {
      selector->ckct = th::Ref<th::Text>(formula);
      selector->ChangeCekerText();
    }

  const DashboardArt* art = stageArt(world());
  // Missing art is logged but does not stop the build: the fan and thermometer still appear, and
  // still react to the truck, without these textures.
  if (!art) log().error("RPMCanvas: no stage controller on \"Canvas\" gives the fan and thermometer textures");

  th::GameObject& fan = newIcon("Fan", kFanAt, kFanScale);
  auto& fanImage = fan.addComponent<th::RawImage>();
  fanImage.color = {1, 1, 1, kFanAlpha};
  if (art) fanImage.texture = art->fanTexture();
  fan.addComponent<UIFan>();
  fano = th::Ref<th::GameObject>(fan);

  th::GameObject& thermometer = newIcon("Thermometer", kThermometerAt, kThermometerScale);
  auto& thermometerImage = thermometer.addComponent<th::RawImage>();
  thermometerImage.color = th::Color::white();
  if (art) thermometerImage.texture = art->temperatureTexture();
  temper = th::Ref<th::RawImage>(thermometerImage);
}

void RPMCanvas::update() {
  if (!myc) return;
  const TRK_CarControllerV3& c = *myc;
  // Full bar means engine failure: heat 250 of 500 fills half, and the warning level of 450 sits
  // at 0.9.
  if (Heat) Heat->setFillAmount(c.EngineHeat / TRK_CarControllerV3::kFailureHeat);
  // A zero maximum would divide by zero, so the bar stays empty instead.
  if (RPM) RPM->setFillAmount(c.def.maxEngineRPM > 0 ? c.engineRPM / c.def.maxEngineRPM : 0);
  // Rounded down, so 59.9 shows as 59.
  if (speed) speed->text = std::to_string(static_cast<long long>(std::floor(c.speed)));
  th::Color tint = th::Color::green();
  if (c.ParkPos) {
    if (headMultipler) headMultipler->text = kParkTrend;
    // The fan shows only in park. It is built active, so the first update outside park hides it;
    // testing activeSelf() limits setActive() to real changes.
    if (fano && !fano->activeSelf()) fano->setActive(true);
  } else {
    // Heater is 1 in 2x and 4 in 4x, so half throttle in 4x reads 4 * 0.5 = 2, shown as "+2.0".
    if (headMultipler) headMultipler->text = trendText(c.Heater * c.gasInput);
    if (fano && fano->activeSelf()) fano->setActive(false);
    // Outside park red marks 4x, where the engine heats faster, and white marks 2x.
    tint = c.fourByFour() ? th::Color::red() : th::Color::white();
  }
  if (headMultipler) headMultipler->color = tint;
  if (temper) temper->color = tint;
}

}  // namespace game
