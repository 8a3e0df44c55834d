/*
 * Lays out the truck cab's on-screen controls and wires them to the components that drive the
 * game. buildCab registers two templates, prepares the canvas and a safe-area child, then calls
 * one builder per group of controls. Input runs from pedals, sliders and buttons into the truck,
 * winch and camera scripts; the read-outs are given the truck controller or the winch and the
 * texts and images to show it with. Most controls hang in the safe area, while the tree markers'
 * holder and the goal flag hang on the full canvas. The truck's controller must be set before
 * buildCab is called.
 */
#include "content/levels/StageKit.h"
#include "content/levels/detail/Ground.h"
#include "content/models/Models.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/camera/Camer.h"
#include "game/logging/Hooker.h"
#include "game/logging/Targetter.h"
#include "game/logging/TreeChanger.h"
#include "game/logging/TreeHookFinder.h"
#include "game/logging/WinchReadout.h"
#include "game/stage/GoalPointer.h"
#include "game/story/GetLang.h"
#include "game/story/LangTable.h"
#include "game/story/fontShow.h"
#include "game/story/typeWriter.h"
#include "game/truck/CabControls.h"
#include "game/truck/GearScript.h"
#include "game/truck/Needles.h"
#include "game/truck/Pulse.h"
#include "game/truck/RPMCanvas.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/WheelSelector.h"

namespace content::levels {

namespace {

using th::Vector2;

constexpr Vector2 kReference{1280, 720};
// Anchors are fractions of the parent, (0, 0) being the bottom left. Offsets from a right-hand
// anchor therefore need a negative x to stay on screen, and offsets from a top anchor a negative
// y.
constexpr Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopRight{1, 1}, kTopLeft{0, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0};
constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr Vector2 kRight{1, 0.5f};

// The cab's layout in canvas units from each control's anchor.
constexpr Vector2 kWheelAt{170, 170}, kWheelSize{230, 230};
// The arrows cover x 25 to 155 and 185 to 315, and the steering wheel 55 to 285. They overlap, so
// the wheel and the arrows can't both be in use; the wheel starts hidden.
constexpr Vector2 kLeftAt{90, 110}, kRightAt{250, 110}, kArrowSize{130, 130};
constexpr Vector2 kGasAt{-100, 130}, kGasSize{100, 190};
// Counted from the right edge, the gas pedal covers 50 to 150 and the brake 175 to 285, which
// leaves 25 units between them.
constexpr Vector2 kBrakeAt{-230, 110}, kBrakeSize{110, 140};
// The lever's knob overhangs its plate by half its height at P and at D: the plate stops short of
// the winch slider above and the gas pedal below, so the knob never lies over either.
constexpr Vector2 kLeverAt{-90, 30}, kLeverSize{80, 230}, kKnobSize{90, 70};
constexpr Vector2 kLeverLetterAt{-160, 30}, kLetterSize{60, 60}, kLetterPlateSize{84, 64};
// The selector's lower edge is 152 below mid-height, or 208 above the bottom of the 720-high
// layout, 28 above the brake pedal's top at 180.
constexpr Vector2 kSelectorAt{-255, -120}, kSelectorSize{130, 64}, kSelectorKnob{64, 64};
constexpr Vector2 kCameraAt{-70, -70}, kSearchAt{-180, -70}, kIconSize{90, 90};
// The slider's top is 133 below the screen's top, 18 under the icons, which end at 115. The wrench
// stands 10 units to the left of the slider.
constexpr Vector2 kPowerAt{-150, -150}, kPowerSize{240, 34}, kWrenchAt{-300, -150}, kWrenchSize{40, 40};
constexpr Vector2 kWinchStatusAt{-150, -190}, kWinchStatusSize{240, 34};
constexpr int kWinchStatusFont = 22;
// The way to the finish, under the stage's corner buttons, and the flag over the beacon.
constexpr Vector2 kGoalAt{150, -112}, kGoalSize{210, 52}, kGoalArrowAt{-72, 0}, kGoalArrowSize{44, 44};
// Inside the 210-wide plate the arrow ends at x -50 and the text box starts at -44, so the two
// don't touch.
constexpr Vector2 kGoalTextAt{26, 0}, kGoalTextSize{140, 48}, kFlagSize{64, 64};
constexpr int kGoalFont = 28;
/// Canvas units the flag and the tree markers keep from the screen's edges: the cab's controls
/// fill both sides, the dashboard the bottom, the stage's buttons and the dialogue the top.
constexpr game::ScreenInset kFlagInset{330, 330, 230, 150};
constexpr game::ScreenInset kMarkerInset{340, 340, 240, 150};
constexpr float kWinchMaxPower = 10;
constexpr float kWinchForce = 4000;
// The dashboard cluster sits between the steering controls and the pedals: the read-outs on
// the left, the bars in the middle, the speed dial on the right.
constexpr Vector2 kDashAt{0, 100}, kDashSize{600, 180};
constexpr Vector2 kBarSize{190, 16}, kRpmBarAt{45, -38}, kHeatBarAt{45, -62};
/// The dashboard's read-outs are laid out in a large reference space, shown at a fifth of its size.
constexpr float kDashLayoutScale = 0.2f;
constexpr Vector2 kDashLayoutAt{-190, 45};
constexpr Vector2 kSpeedBox{400, 240};
// Seen at a fifth of its size, this becomes 44 units, and the 400 by 240 box becomes 80 by 48.
constexpr int kSpeedFont = 220;
constexpr Vector2 kDialAt{205, 0}, kDialSize{160, 160};
/// The needle sprite turns about its own centre, its hub.
constexpr Vector2 kNeedleSize{140, 140};
/// The needle turns counter-clockwise as speed rises; at rest it points to the dial's lower right.
constexpr float kNeedleRestTurn = -135;
// The dialogue spans the top between the stage's corner buttons (to x 290 from the left) and the
// tree-search and camera icons (from x 225 to the right), with a margin to both.
constexpr Vector2 kInfoAt{32, -62}, kInfoSize{700, 96}, kAvatarAt{-305, 0}, kAvatarSize{76, 76};
constexpr int kInfoFont = 24;
constexpr float kRigidTreeMass = 600;

const th::Color kDashColour{0.08f, 0.09f, 0.1f, 0.9f};
const th::Color kRpmColour{0.3f, 0.85f, 0.35f, 1};
const th::Color kHeatColour{0.95f, 0.35f, 0.2f, 1};
const th::Color kInfoColour{0, 0, 0, 0.6f};
const th::Color kGoalColour{0, 0, 0, 0.55f};
const th::Color kWinchStatusColour{1.0f, 0.85f, 0.3f, 1};

// Both anchors are the same point, so the size delta is the box's real size whatever the parent
// measures, and `at` is its offset from that point.
th::GameObject& box(th::World& world, th::GameObject& parent, const std::string& name, Vector2 anchor, Vector2 at,
                    Vector2 size) {
  th::GameObject& object = world.createObject(name, &parent.transform());
  auto& rect = object.addComponent<th::RectBox>();
  rect.setAnchors(anchor, anchor);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(at);
  return object;
}

// White leaves the sprite's own colours as they are; another colour tints it.
th::Image& image(th::GameObject& object, const std::string& sprite, th::Color colour = th::Color::white()) {
  auto& img = object.addComponent<th::Image>();
  img.sprite = sprite;
  img.color = colour;
  return img;
}

// Unlike the images that are only for show, this one is not taken out of raycasts, so a touch can
// land on the pedal.
th::TouchPedal& pedal(th::World& world, th::GameObject& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
                      const char* sprite) {
  th::GameObject& object = box(world, parent, name, anchor, at, size);
  image(object, sprite);
  return object.addComponent<th::TouchPedal>();
}

// Returns the inner fill, not the frame. As a horizontally filled image it can show a value by how
// much of it is drawn, without a change to its size.
th::Image& bar(th::World& world, th::GameObject& parent, const char* name, Vector2 at, th::Color colour) {
  th::GameObject& frame = box(world, parent, std::string(name) + "Frame", {0.5f, 0.5f}, at, kBarSize);
  image(frame, "BarFrame").raycastTarget = false;
  th::GameObject& fill = box(world, frame, name, {0.5f, 0.5f}, {}, kBarSize);
  th::Image& img = image(fill, "BarFill", colour);
  img.type = th::Image::Type::Filled;
  img.fillMethod = th::Image::FillMethod::Horizontal;
  img.raycastTarget = false;
  return img;
}

/// A slider of whole steps, its handle a sprite that slides along it.
th::Slider& stepSlider(th::World& world, th::GameObject& object, const char* knobSprite, Vector2 knobSize, float max) {
  // The handle takes no raycasts, so touches go to the slider's own object.
  th::GameObject& handle = box(world, object, "Handle", {0.5f, 0.5f}, {}, knobSize);
  image(handle, knobSprite).raycastTarget = false;
  auto& slider = object.addComponent<th::Slider>();
  slider.handleRect = th::Ref<th::RectBox>(*handle.getComponent<th::RectBox>());
  slider.setRange(0, max);
  // Restricts the value to 0, 1 and so on up to max. A max of 1, as the drive selector uses, gives
  // a two-way switch.
  slider.setWholeNumbers(true);
  return slider;
}

// Does nothing in a world without a Templates system. The has() checks keep a second cab in the
// same world from registering a name twice, and the builders capture nothing, so they don't depend
// on the canvas or truck of the cab that registered them.
void addTemplates(th::World& world) {
  auto* templates = world.findSystem<th::Templates>();
  if (!templates) return;
  if (!templates->has(kTreeMarkerTemplate))
    templates->add(kTreeMarkerTemplate, [](th::World&, th::GameObject& root) {
      root.addComponent<th::RectBox>().setSizeDelta(kIconSize);
      image(root, "TreeIcon");
      auto& marker = root.addComponent<game::Targetter>();
      marker.Keep = kMarkerInset;
      // Refers to the marker on the root being built, so each marker's button connects its own
      // tree.
      const th::Ref<game::Targetter> ref(marker);
      root.addComponent<th::Button>().onClick.addListener([ref] {
        if (ref) ref->Connect();
      });
    });
  if (!templates->has(kRigidTreeTemplate))
    templates->add(kRigidTreeTemplate, [](th::World& world, th::GameObject& root) {
      addFoliage(models::buildPine(world, {}, models::TruckSize::kLength, &root.transform()), "Pine");
      root.setTag("Tree");
      auto& trunk = root.addComponent<th::CapsuleCollider>();
      trunk.height = models::TruckSize::kLength;
      // Raised by half its height, the capsule runs from the root's origin up to the full trunk
      // length instead of reaching as far below the origin as above it.
      trunk.center = {0, trunk.height / 2, 0};
      root.addComponent<th::Rigidbody>().mass = kRigidTreeMass;
    });
}

// The `canvas` parameter here, as in the lever, selector, dashboard and dialogue builders,
// receives buildCab's safe-area object, not the root canvas.
void drivingControls(th::World& world, th::GameObject& canvas, const game::Truck& truck) {
  // A zero-size object that only carries the components; the pedals and the wheel are its
  // siblings, not its children.
  th::GameObject& holder = box(world, canvas, kDrivingControls, kBottom, {}, {});
  auto& controls = holder.addComponent<th::DrivingControls>();
  controls.vehicle = th::Ref<th::VehicleController>(*truck.controller);
  controls.gasPedal = th::Ref<th::TouchPedal>(pedal(world, canvas, "GasPedal", kBottomRight, kGasAt, kGasSize, "PedalGas"));
  controls.brakePedal =
      th::Ref<th::TouchPedal>(pedal(world, canvas, "BrakePedal", kBottomRight, kBrakeAt, kBrakeSize, "PedalBrake"));
  controls.leftButton = th::Ref<th::TouchPedal>(pedal(world, canvas, "LeftButton", kBottomLeft, kLeftAt, kArrowSize, "ArrowLeft"));
  controls.rightButton =
      th::Ref<th::TouchPedal>(pedal(world, canvas, "RightButton", kBottomLeft, kRightAt, kArrowSize, "ArrowRight"));
  th::GameObject& wheel = box(world, canvas, "SteeringWheel", kBottomLeft, kWheelAt, kWheelSize);
  image(wheel, "SteeringWheel");
  controls.steeringWheel = th::Ref<th::SteeringWheelControl>(wheel.addComponent<th::SteeringWheelControl>());
  // The buttons are the method until the player picks one; the controls show the wheel if asked.
  wheel.setActive(false);
  holder.addComponent<game::CabControls>().controls = th::Ref<th::DrivingControls>(controls);
}

Cab gearLever(th::World& world, th::GameObject& canvas, const game::Truck& truck) {
  // From mid-height the plate spans -85 to 145, and the knob reaches 35 further at both ends, -120
  // to 180. The gas pedal's top is at -135 and the power slider's bottom at 193.
  th::GameObject& lever = box(world, canvas, kGearLever, kRight, kLeverAt, kLeverSize);
  image(lever, "GearPlate");
  // The range ends at the controller's own constant, so the lever's steps stay in line with the
  // gear numbers the truck uses.
  th::Slider& slider = stepSlider(world, lever, "GearLever", kKnobSize, game::TRK_CarControllerV3::kLeverDrive);
  // Puts value 0 at the top and kLeverDrive at the bottom, which matches the hint's way from park
  // down to drive.
  slider.direction = th::Slider::Direction::TopToBottom;
  auto& script = lever.addComponent<game::GearScript>();
  script.GearSlider = th::Ref<th::Slider>(slider);
  script.myCar = th::Ref<game::TRK_CarControllerV3>(*truck.controller);
  const th::Ref<game::GearScript> ref(script);
  // The new value is dropped, as ChangeGear takes no argument and the script already holds the
  // slider. The listener is attached after the script's fields are set, so it can't run half
  // wired.
  slider.onValueChanged.addListener([ref](float) {
    if (ref) ref->ChangeGear();
  });
  // A dark plate under the white letter keeps it readable over snow and a bright sky.
  th::GameObject& plate = box(world, canvas, "GearInfoPlate", kRight, kLeverLetterAt, kLetterPlateSize);
  image(plate, "Button", kGoalColour).raycastTarget = false;
  th::GameObject& letter = box(world, canvas, "GearInfo", kRight, kLeverLetterAt, kLetterSize);
  auto& text = letter.addComponent<th::Text>();
  text.fontSize = kInfoFont * 2;
  text.alignment = th::Text::Alignment::MiddleCenter;
  text.raycastTarget = false;
  auto& info = letter.addComponent<game::GearInfo>();
  info.txt = th::Ref<th::Text>(text);
  info.myc = th::Ref<game::TRK_CarControllerV3>(*truck.controller);

  // The gear-lever hint slides from park down to drive along the lever.
  Cab cab;
  // Zero-size points at the middle of the plate's top and bottom edges. They are children of the
  // lever and move with it; Cab keeps plain pointers, so they are valid only as long as these
  // objects live.
  cab.gearStart = &box(world, lever, "GearStartPos", {0.5f, 1}, {}, {});
  cab.gearEnd = &box(world, lever, "GearEndPos", {0.5f, 0}, {}, {});
  return cab;
}

void driveSelector(th::World& world, th::GameObject& canvas) {
  th::GameObject& object = box(world, canvas, std::string(game::WheelSelector::kObjectName), kRight, kSelectorAt, kSelectorSize);
  image(object, "Selector2x4x");
  // The two positions, 0 and 1, are the whole range; a change of either kind calls WheelPick
  // through the checked reference.
  th::Slider& slider = stepSlider(world, object, "SliderKnob", kSelectorKnob, 1);
  auto& selector = object.addComponent<game::WheelSelector>();
  selector.mys = th::Ref<th::Slider>(slider);
  const th::Ref<game::WheelSelector> ref(selector);
  slider.onValueChanged.addListener([ref](float) {
    if (ref) ref->WheelPick();
  });
}

void dashboard(th::World& world, th::GameObject& canvas, const game::Truck& truck) {
  th::GameObject& dash = box(world, canvas, kDashboard, kBottom, kDashAt, kDashSize);
  image(dash, "Button", kDashColour).raycastTarget = false;
  th::GameObject& layout = box(world, dash, "Readouts", {0.5f, 0.5f}, kDashLayoutAt, {});
  // Scaling the parent shrinks the box and its font together, so the read-out's own sizes stay in
  // the large layout space.
  layout.transform().setLocalScale(th::Vector3::one() * kDashLayoutScale);
  th::GameObject& speedObject = box(world, layout, "Speed", {0.5f, 0.5f}, {}, kSpeedBox);
  auto& speed = speedObject.addComponent<th::Text>();
  speed.fontSize = kSpeedFont;
  speed.alignment = th::Text::Alignment::MiddleCenter;
  speed.raycastTarget = false;
  auto& readout = dash.addComponent<game::RPMCanvas>();
  readout.myc = th::Ref<game::TRK_CarControllerV3>(*truck.controller);
  readout.speed = th::Ref<th::Text>(speed);
  readout.RPM = th::Ref<th::Image>(bar(world, dash, "RPM", kRpmBarAt, kRpmColour));
  readout.Heat = th::Ref<th::Image>(bar(world, dash, "Heat", kHeatBarAt, kHeatColour));

  th::GameObject& dial = box(world, dash, "SpeedDial", {0.5f, 0.5f}, kDialAt, kDialSize);
  image(dial, "Gauge").raycastTarget = false;
  // Holds the rest angle on a parent of the needle. The needle's own local angle is then zero at
  // rest, and turning it needs no offset for the dial.
  th::GameObject& rest = box(world, dial, "NeedleRest", {0.5f, 0.5f}, {}, {});
  rest.transform().setLocalEulerAngles({0, 0, kNeedleRestTurn});
  th::GameObject& needle = box(world, rest, "KmhNeedle", {0.5f, 0.5f}, {}, kNeedleSize);
  image(needle, "GaugeNeedle").raycastTarget = false;
  auto& needles = needle.addComponent<game::Needles>();
  needles.myc = th::Ref<game::TRK_CarControllerV3>(*truck.controller);
  needles.KMH = true;
}

void dialogueBox(th::World& world, th::GameObject& canvas) {
  // Without the text table none of the box is built, neither panel nor writer, and the rest of the
  // cab goes on without it.
  if (!world.findSystem<game::LangTable>()) {
    world.log().warning("Level: no game text table in this world; the stage's dialogue stays silent");
    return;
  }
  th::GameObject& panel = box(world, canvas, "InfoBox", kTop, kInfoAt, kInfoSize);
  th::Image& background = image(panel, "Button", kInfoColour);
  background.raycastTarget = false;
  th::GameObject& avatar = box(world, panel, "Avatar", {0.5f, 0.5f}, kAvatarAt, kAvatarSize);
  auto& picture = avatar.addComponent<th::RawImage>();
  // The text box is 700 - 2 * 76 = 548 wide and moved right by 38, so it covers x -236 to 312. The
  // avatar ends at -267, which leaves 31 units between them and 38 at the panel's right end.
  th::GameObject& info = box(world, panel, "InfoText", {0.5f, 0.5f}, {kAvatarSize.x / 2, 0},
                             {kInfoSize.x - kAvatarSize.x * 2, kInfoSize.y});
  auto& text = info.addComponent<th::Text>();
  text.fontSize = kInfoFont;
  text.raycastTarget = false;
  info.addComponent<game::fontShow>();
  info.addComponent<game::GetLang>();
  auto& writer = info.addComponent<game::typeWriter>();
  // The writer gets the panel's background and the avatar picture as references, but the three
  // portraits only as names.
  writer.parentm = th::Ref<th::Image>(background);
  writer.avatar = th::Ref<th::RawImage>(picture);
  writer.Dalko = "AvatarDalko";
  writer.Yaven = "AvatarYaven";
  writer.Telsiz = "AvatarRadio";
}

// Takes both parents: the visible controls go under `screen`, while the camera, winch and tree
// components share the canvas object itself.
void cameraAndLogging(th::World& world, th::GameObject& canvas, th::GameObject& screen) {
  auto& rig = canvas.addComponent<game::Camer>();
  const th::Ref<game::Camer> rigRef(rig);
  th::GameObject& camButton = box(world, screen, "CamButton", kTopRight, kCameraAt, kIconSize);
  image(camButton, "CameraIcon");
  camButton.addComponent<th::Button>().onClick.addListener([rigRef] {
    if (rigRef) rigRef->CamChanger();
  });

  th::GameObject& powerObject = box(world, screen, kWinchPower, kTopRight, kPowerAt, kPowerSize);
  image(powerObject, "BarFrame");
  th::GameObject& fill = box(world, powerObject, "Fill", {0, 0.5f}, {}, kPowerSize);
  // Replaces the point anchor and the size that box() set, so the fill spans its frame; the slider
  // then works on it through fillRect.
  fill.getComponent<th::RectBox>()->setAnchors({0, 0}, {1, 1});
  fill.getComponent<th::RectBox>()->setSizeDelta({});
  image(fill, "BarFill").raycastTarget = false;
  auto& power = powerObject.addComponent<th::Slider>();
  power.fillRect = th::Ref<th::RectBox>(*fill.getComponent<th::RectBox>());
  // Whole steps are not switched on here, so the power can take values between the integers from 0
  // to 10.
  power.setRange(0, kWinchMaxPower);
  th::GameObject& wrench = box(world, screen, "Wrench", kTopRight, kWrenchAt, kWrenchSize);
  image(wrench, "SliderKnob").raycastTarget = false;
  // It beats while the cable is on, so a pull is seen even with the power at 0.
  wrench.addComponent<game::buttondikkat>();
  wrench.setActive(false);
  th::GameObject& statusObject = box(world, screen, "WinchStatus", kTopRight, kWinchStatusAt, kWinchStatusSize);
  auto& status = statusObject.addComponent<th::Text>();
  status.fontSize = kWinchStatusFont;
  status.color = kWinchStatusColour;
  status.alignment = th::Text::Alignment::MiddleCenter;
  status.raycastTarget = false;
  // Hidden at first. The component that holds this text sits on the power slider's object, which
  // stays active, so hiding the text does not switch off its own read-out.
  statusObject.setActive(false);

  th::GameObject& treePoints = box(world, canvas, "TreePoints", {0.5f, 0.5f}, {}, kReference);
  // The line and the sound source go onto the canvas ahead of the winch, which shares the object
  // and is given neither of them as a field.
  canvas.addComponent<th::LineRenderer>();
  canvas.addComponent<th::AudioSource>();
  auto& winch = canvas.addComponent<game::Hooker>();
  winch.Power = th::Ref<th::Slider>(power);
  winch.Force = kWinchForce;
  winch.Wrench = th::Ref<th::GameObject>(wrench);
  auto& readout = powerObject.addComponent<game::WinchReadout>();
  readout.Winch = th::Ref<game::Hooker>(winch);
  readout.Status = th::Ref<th::Text>(status);
  // Names the template instead of a ready object. addTemplates runs first in buildCab, so the name
  // is registered by then if the world has a Templates system.
  canvas.addComponent<game::TreeChanger>().RigidTree = th::Template(kRigidTreeTemplate);
  auto& finder = canvas.addComponent<game::TreeHookFinder>();
  finder.TargetterObj = th::Template(kTreeMarkerTemplate);
  finder.TreePoints = th::Ref<th::GameObject>(treePoints);
  const th::Ref<game::TreeHookFinder> finderRef(finder);
  th::GameObject& searchButton = box(world, screen, "TreeSearchButton", kTopRight, kSearchAt, kIconSize);
  image(searchButton, "TreeIcon");
  searchButton.addComponent<th::Button>().onClick.addListener([finderRef] {
    if (finderRef) finderRef->TreeSearchButton();
  });
}

void goalReadout(th::World& world, th::GameObject& canvas, th::GameObject& screen) {
  th::GameObject& readout = box(world, screen, "GoalReadout", kTopLeft, kGoalAt, kGoalSize);
  image(readout, "Button", kGoalColour).raycastTarget = false;
  th::GameObject& arrow = box(world, readout, "GoalArrow", kMiddle, kGoalArrowAt, kGoalArrowSize);
  image(arrow, "GoalArrow").raycastTarget = false;
  th::GameObject& distance = box(world, readout, "GoalDistance", kMiddle, kGoalTextAt, kGoalTextSize);
  auto& text = distance.addComponent<th::Text>();
  text.fontSize = kGoalFont;
  text.alignment = th::Text::Alignment::MiddleCenter;
  text.raycastTarget = false;
  // Anchored to the middle of the full canvas, not to the read-out's corner, so its offset is
  // counted from the screen's centre.
  th::GameObject& flag = box(world, canvas, "GoalFlag", kMiddle, {}, kFlagSize);
  image(flag, "GoalFlag").raycastTarget = false;
  flag.setActive(false);
  // Sits on the read-out, which stays active, because the flag it controls starts hidden.
  auto& pointer = readout.addComponent<game::GoalPointer>();
  pointer.Arrow = th::Ref<th::RectBox>(*arrow.getComponent<th::RectBox>());
  pointer.Distance = th::Ref<th::Text>(text);
  pointer.Flag = th::Ref<th::RectBox>(*flag.getComponent<th::RectBox>());
  pointer.FlagInset = kFlagInset;
  // The goal is given by name, not by reference, so the finish object must carry exactly this
  // name.
  pointer.BeaconName = kFinishBeacon;
}

}  // namespace

Cab buildCab(th::World& world, th::GameObject& canvas, const game::Truck& truck) {
  addTemplates(world);
  // The canvas object may arrive with a RectBox already, so one is added only when it is missing.
  // The Canvas and the scaler are added without such a check, so call this once per canvas object.
  if (!canvas.getComponent<th::RectBox>()) canvas.addComponent<th::RectBox>();
  canvas.addComponent<th::Canvas>();
  // The whole cab layout fits any screen; a 4:3 screen adds height, a 2:1 screen width.
  canvas.addComponent<th::CanvasScaler>().expandFrom(kReference);
  th::GameObject& screen = world.createObject(kCabSafeArea, &canvas.transform());
  auto& safe = screen.addComponent<th::RectBox>();
  // Starts out covering the whole canvas. Controls anchored to its corners follow when SafeAreaBox
  // changes this rectangle.
  safe.setAnchors({0, 0}, {1, 1});
  safe.setSizeDelta({});
  screen.addComponent<th::SafeAreaBox>();
  drivingControls(world, screen, truck);
  // Only the lever yields something for the caller: the two end points of the gear hint, returned
  // once the other controls are built.
  Cab cab = gearLever(world, screen, truck);
  driveSelector(world, screen);
  dashboard(world, screen, truck);
  dialogueBox(world, screen);
  cameraAndLogging(world, canvas, screen);
  goalReadout(world, canvas, screen);
  return cab;
}

}  // namespace content::levels
