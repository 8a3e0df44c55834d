/*
 * Builds the shell's widgets out of nested objects, from plain centred or spanning boxes up to a
 * dimmed panel with a titled dialog. The larger builders are put together from the smaller ones: a
 * box is placed under a parent, then given an image, a label or a control. Captions written
 * through label are looked up in one table of Chinese texts, and a match gets a component holding
 * both languages. Objects are created by the world under the given parent, so the references
 * returned here carry no ownership.
 */
#include "content/ui/UiBuild.h"

#include <map>

#include "engine/ui/Canvas.h"
#include "game/story/LanguageComponents.h"

namespace content::ui {

namespace {
constexpr th::Vector2 kCentre{0.5f, 0.5f};
constexpr float kTitleHeight = 60;
constexpr float kTitleMargin = 50;
constexpr th::Vector2 kToggleSize{220, 50};
constexpr th::Vector2 kCheckSize{36, 36};
// Distance of either knob from the toggle's centre. With a 36 wide knob it reaches 90 + 18 = 108,
// just inside the toggle's half width of 110.
constexpr float kCheckInset = 90;
constexpr float kIconInset = 12;
constexpr float kEdge = 3;
const th::Color kBarTrack{0, 0, 0, 0.55f};
const th::Color kKnobOff{0.55f, 0.55f, 0.55f, 1};
constexpr float kHandleGrow = 10;

// Every caption the shell's templates and the menu show, with its Chinese form.
const std::map<std::string, std::string, std::less<>>& chineseCaptions() {
  // Built on the first call and kept for the rest of the run. Keys are the exact English captions;
  // two of them may share a Chinese text, as "Continue" and "Resume" do, so the table can't be
  // read backwards.
  static const std::map<std::string, std::string, std::less<>> captions = {
      {"PLAY", "开始游戏"},
      {"Stages", "关卡"},
      {"Continue", "继续"},
      {"Steering", "操控"},
      {"Close", "关闭"},
      {"Back", "返回"},
      {"Views", "列表"},
      {"Pages", "分页"},
      {"Settings", "设置"},
      {"Privacy", "隐私政策"},
      {"More games", "更多游戏"},
      {"Get it", "去看看"},
      {"Another haul from our studio", "我们工作室的另一款游戏"},
      {"Log out", "退出登录"},
      {"Quit", "退出"},
      {"Sign in", "签到"},
      {"Skins", "皮肤"},
      {"Wheel", "转盘"},
      {"Nine boxes", "九宫格"},
      {"Bonus box", "宝箱"},
      {"Music", "音乐"},
      {"Sound", "音效"},
      {"Language", "语言"},
      {"English", "English"},
      {"off", "关"},
      {"Daily sign-in", "每日签到"},
      {"Buy", "购买"},
      {"Use", "使用"},
      {"In use", "使用中"},
      {"Shop", "商店"},
      {"Drivers", "司机"},
      {"Wear", "服饰"},
      {"Video skins", "视频皮肤"},
      {"Video", "看视频"},
      {"Owned", "已拥有"},
      {"Reward", "奖励"},
      {"Collect", "领取"},
      {"Unlock skin", "解锁皮肤"},
      {"Watch video", "看视频"},
      {"Stage complete", "过关"},
      {"Next", "下一关"},
      {"Menu", "主页"},
      {"Stage failed", "挑战失败"},
      {"Retry", "重试"},
      {"Paused", "暂停"},
      {"Restart", "重来"},
      {"Resume", "继续"},
      {"Prize wheel", "幸运转盘"},
      {"Spin", "转一次"},
      {"3 spins (video)", "看视频转3次"},
      {"Free draw", "免费抽取"},
      {"Draw (video)", "看视频抽取"},
      {"Lucky bag", "福袋"},
      {"Lucky bag rain", "福袋雨"},
      {"Start", "开始"},
      {"Loading", "加载中"},
      {"Quit?", "退出游戏？"},
      {"Log out?", "退出登录？"},
      {"No", "否"},
      {"Yes", "是"},
      {"Coins", "金币"},
      {"Stamina", "体力"},
      {"Watch a video for 500 coins", "看视频获得500金币"},
      {"Get 500", "领取500"},
      {"Watch a video for 2 stamina", "看视频获得2体力"},
      {"Get 2", "领取2"},
      {"Choose a stage", "选择关卡"},
      {"Sign", "签到"},
      {"Signed", "已签到"},
      {"+ Coins", "+ 金币"},
      {"Timberhaul", "伐木运输"},
      {"Steering method", "操控方式"},
      {"Buttons", "按键"},
      {"Tilt", "重力"},
      {"Email", "邮箱"},
      {"Leave the game?", "确定退出游戏吗？"},
      {"Log out of your account?", "确定退出登录吗？"},
      {"Refill", "恢复"},
      {"Price", "价格"},
      {"Free", "免费"},
  };
  return captions;
}
}  // namespace

// The match is exact, including case and punctuation: "Quit" and "Quit?" are separate entries. A
// caption changed in a builder needs its key changed here too, or it silently loses its Chinese
// form.
std::string chineseCaption(const std::string& english) {
  const auto& captions = chineseCaptions();
  const auto it = captions.find(english);
  return it == captions.end() ? std::string() : it->second;
}

th::GameObject& box(th::World& world, th::GameObject& parent, const std::string& name, th::Vector2 position,
                    th::Vector2 size) {
  auto& object = world.createObject(name, &parent.transform());
  auto& rect = object.addComponent<th::RectBox>();
  // Both anchors meet at the parent's centre, so the size delta is the box's full size and the
  // position is an offset from that centre, whatever size the parent has.
  rect.setAnchors(kCentre, kCentre);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return object;
}

th::GameObject& stretch(th::World& world, th::GameObject& parent, const std::string& name) {
  auto& object = world.createObject(name, &parent.transform());
  auto& rect = object.addComponent<th::RectBox>();
  rect.setAnchors({0, 0}, {1, 1});
  // With the anchors on the parent's opposite corners the size delta is only what is added to the
  // parent's size, so zero makes the box follow the parent exactly.
  rect.setSizeDelta({0, 0});
  return object;
}

th::Image& image(th::GameObject& object, const std::string& sprite, th::Color color) {
  auto& img = object.addComponent<th::Image>();
  img.sprite = sprite;
  img.color = color;
  return img;
}

th::Text& label(th::World& world, th::GameObject& parent, const std::string& name, const std::string& text,
                th::Vector2 position, th::Vector2 size, int fontSize) {
  auto& t = box(world, parent, name, position, size).addComponent<th::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = th::Text::Alignment::MiddleCenter;
  // Captions lie on top of buttons and toggles; were they pointer targets, they would take the
  // press meant for the control below.
  t.raycastTarget = false;
  // Only a caption with a Chinese form gets the language component. The lookup happens once, with
  // the text given here, so text assigned to the label later is not translated by this step.
  if (const std::string chinese = chineseCaption(text); !chinese.empty()) {
    auto& swap = t.gameObject().addComponent<game::LanguageTextComponent>();
    swap.mText = t;
    swap.EnglishText = text;
    swap.ChineseText = chinese;
  }
  return t;
}

th::Image& icon(th::World& world, th::GameObject& parent, const std::string& name, const std::string& sprite,
                th::Vector2 position, th::Vector2 size) {
  auto& img = image(box(world, parent, name, position, size), sprite);
  img.raycastTarget = false;
  return img;
}

th::Button& button(th::World& world, th::GameObject& parent, const std::string& name, const std::string& caption,
                   th::Vector2 position, th::Vector2 size, const std::string& sprite) {
  auto& object = box(world, parent, name, position, size);
  image(object, sprite);
  if (!caption.empty()) label(world, object, "Text", caption, {0, 0}, size);
  // The button comes back with no click action; the caller adds its listeners.
  return object.addComponent<th::Button>();
}

th::Button& iconButton(th::World& world, th::GameObject& parent, const std::string& name, const std::string& caption,
                       const std::string& iconSprite, th::Vector2 position, th::Vector2 size,
                       const std::string& sprite) {
  auto& object = box(world, parent, name, position, size);
  image(object, sprite);
  // The icon is a square as high as the button less an inset above and below. For the default 220
  // x 64 its side is 64 - 24 = 40 and its centre lies at -110 + 12 + 20 = -78.
  const float side = size.y - 2 * kIconInset;
  const float iconX = -size.x / 2 + kIconInset + side / 2;
  icon(world, object, "Icon", iconSprite, {iconX, 0}, {side, side});
  // The caption takes what is left between the icon and the right inset. For 220 x 64 it starts at
  // -110 + 24 + 40 = -46 and is 110 - 12 + 46 = 144 wide, which puts its centre at 26.
  const float textLeft = -size.x / 2 + 2 * kIconInset + side;
  const float textWidth = size.x / 2 - kIconInset - textLeft;
  label(world, object, "Text", caption, {(textLeft + size.x / 2 - kIconInset) / 2, 0}, {textWidth, size.y});
  return object.addComponent<th::Button>();
}

th::Text& counter(th::World& world, th::GameObject& parent, const std::string& name, const std::string& iconSprite,
                  th::Vector2 position, th::Vector2 size, bool pill) {
  // The pill is a sibling of the label, not its child, so hiding the returned text leaves the pill
  // showing.
  if (pill) icon(world, parent, name + "Pill", "Pill", position, size);
  // For the default 200 x 56 the icon's side is 44 and the label is 200 - 44 - 24 = 132 wide,
  // shifted right by 28 to make room.
  const float side = size.y - kIconInset;
  const float textWidth = size.x - side - 2 * kIconInset;
  auto& text = label(world, parent, name, "", {position.x + (side + kIconInset) / 2, position.y}, {textWidth, size.y});
  // The position is relative to the label, as the icon is its child: -66 - 6 - 22 = -94 in the
  // default size, which is -66 from the middle of the pill and leaves 12 units at its left end.
  icon(world, text.gameObject(), "Icon", iconSprite, {-textWidth / 2 - kIconInset / 2 - side / 2, 0}, {side, side});
  return text;
}

th::Slider& bar(th::World& world, th::GameObject& parent, const std::string& name, th::Vector2 position,
                th::Vector2 size) {
  auto& object = box(world, parent, name, position, size);
  image(object, "", kBarTrack);
  auto& fill = stretch(world, object, "Fill");
  // The fill, like the knob below, gives up the pointer, so neither takes a press aimed at the
  // track they cover.
  image(fill, "BarFill", kGold).raycastTarget = false;
  auto& slider = object.addComponent<th::Slider>();
  slider.fillRect = fill.getComponent<th::RectBox>();
  // A knob at the value, a little taller than the bar, so the bar reads as something to drag.
  auto& slideArea = stretch(world, object, "Handle Slide Area");
  const float side = size.y + kHandleGrow;
  auto& handle = box(world, slideArea, "Handle", {0, 0}, {side, side});
  image(handle, "SliderKnob").raycastTarget = false;
  slider.handleRect = handle.getComponent<th::RectBox>();
  // The drag area is the spanning parent of the knob, not the knob itself, so it keeps the bar's
  // full extent while the knob moves.
  slider.dragArea = slideArea.getComponent<th::RectBox>();
  return slider;
}

th::Toggle& toggle(th::World& world, th::GameObject& parent, const std::string& name, const std::string& caption,
                   th::Vector2 position) {
  auto& object = box(world, parent, name, position, kToggleSize);
  image(object, "Button");
  label(world, object, "Label", caption, {0, 0}, kToggleSize, kSmallFont);
  // A sliding switch: the knob sits right while on and, greyed, left while off.
  auto& check = box(world, object, "Checkmark", {kCheckInset, 0}, kCheckSize);
  auto& mark = image(check, "SliderKnob");
  mark.raycastTarget = false;
  auto& offKnob = box(world, object, "OffKnob", {-kCheckInset, 0}, kCheckSize);
  auto& offMark = image(offKnob, "SliderKnob", kKnobOff);
  offMark.raycastTarget = false;
  auto& t = object.addComponent<th::Toggle>();
  // Both knobs exist from the start at their fixed places; the toggle is handed one for each state
  // rather than a single knob to move.
  t.graphic = th::Ref<th::Graphic>(mark);
  t.offGraphic = th::Ref<th::Graphic>(offMark);
  return t;
}

th::GameObject& dialogBox(th::World& world, th::GameObject& parent, const std::string& name, th::Vector2 size) {
  // The frame is a slightly larger box behind the dialog, 3 units wider on each side: a 600 x 400
  // dialog gets a 606 x 406 edge. It is a sibling created first, and hiding or moving the returned
  // dialog alone leaves it behind.
  auto& edge = box(world, parent, name + "Edge", {0, 0}, {size.x + 2 * kEdge, size.y + 2 * kEdge});
  image(edge, "", kDialogEdge).raycastTarget = false;
  auto& dialog = box(world, parent, name, {0, 0}, size);
  image(dialog, "", kDialog);
  return dialog;
}

PanelLayout panelLayout(th::World& world, th::GameObject& root, th::Vector2 dialogSize, const std::string& title) {
  auto& rootBox = root.addComponent<th::RectBox>();
  rootBox.setAnchors({0, 0}, {1, 1});
  rootBox.setSizeDelta({0, 0});
  // Everything else nests below the mask. The mask spans the whole root while only the form is
  // held to the safe area, so the dimming still reaches the screen's edges.
  auto& mask = stretch(world, root, "Mask");
  image(mask, "", kBackdrop);
  auto& form = stretch(world, mask, "Form");
  form.addComponent<th::SafeAreaBox>();
  auto& dialog = dialogBox(world, form, "Dialog", dialogSize);
  if (!title.empty())
    label(world, dialog, "Title", title, {0, dialogSize.y / 2 - kTitleMargin}, {dialogSize.x - 160, kTitleHeight},
          kTitleFont)
        .color = kTitleColour;
  return {&mask, &form, &dialog};
}

}  // namespace content::ui
