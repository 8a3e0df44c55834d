#include "content/ui/UiBuild.h"

#include "engine/ui/Canvas.h"

namespace content::ui {

namespace {
constexpr th::Vector2 kCentre{0.5f, 0.5f};
constexpr float kTitleHeight = 60;
constexpr float kTitleMargin = 50;
constexpr th::Vector2 kToggleSize{220, 50};
constexpr th::Vector2 kCheckSize{36, 36};
constexpr float kCheckInset = 90;
}  // namespace

th::GameObject& box(th::World& world, th::GameObject& parent, const std::string& name, th::Vector2 position,
                    th::Vector2 size) {
  auto& object = world.createObject(name, &parent.transform());
  auto& rect = object.addComponent<th::RectBox>();
  rect.setAnchors(kCentre, kCentre);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return object;
}

th::GameObject& stretch(th::World& world, th::GameObject& parent, const std::string& name) {
  auto& object = world.createObject(name, &parent.transform());
  auto& rect = object.addComponent<th::RectBox>();
  rect.setAnchors({0, 0}, {1, 1});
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
  t.raycastTarget = false;
  return t;
}

th::Button& button(th::World& world, th::GameObject& parent, const std::string& name, const std::string& caption,
                   th::Vector2 position, th::Vector2 size, const std::string& sprite) {
  auto& object = box(world, parent, name, position, size);
  image(object, sprite);
  if (!caption.empty()) label(world, object, "Text", caption, {0, 0}, size);
  return object.addComponent<th::Button>();
}

th::Slider& bar(th::World& world, th::GameObject& parent, const std::string& name, th::Vector2 position,
                th::Vector2 size) {
  auto& object = box(world, parent, name, position, size);
  image(object, "BarFrame");
  auto& fill = stretch(world, object, "Fill");
  image(fill, "BarFill").raycastTarget = false;
  auto& slider = object.addComponent<th::Slider>();
  slider.fillRect = fill.getComponent<th::RectBox>();
  return slider;
}

th::Toggle& toggle(th::World& world, th::GameObject& parent, const std::string& name, const std::string& caption,
                   th::Vector2 position) {
  auto& object = box(world, parent, name, position, kToggleSize);
  image(object, "Button");
  label(world, object, "Label", caption, {0, 0}, kToggleSize, kSmallFont);
  auto& check = box(world, object, "Checkmark", {-kCheckInset, 0}, kCheckSize);
  auto& mark = image(check, "SliderKnob");
  mark.raycastTarget = false;
  auto& t = object.addComponent<th::Toggle>();
  t.graphic = th::Ref<th::Graphic>(mark);
  return t;
}

PanelLayout panelLayout(th::World& world, th::GameObject& root, th::Vector2 dialogSize, const std::string& title) {
  auto& rootBox = root.addComponent<th::RectBox>();
  rootBox.setAnchors({0, 0}, {1, 1});
  rootBox.setSizeDelta({0, 0});
  auto& mask = stretch(world, root, "Mask");
  image(mask, "", kBackdrop);
  auto& form = stretch(world, mask, "Form");
  form.addComponent<th::SafeAreaBox>();
  auto& dialog = box(world, form, "Dialog", {0, 0}, dialogSize);
  image(dialog, "", kDialog);
  if (!title.empty())
    label(world, dialog, "Title", title, {0, dialogSize.y / 2 - kTitleMargin}, {dialogSize.x, kTitleHeight},
          kTitleFont);
  return {&mask, &form, &dialog};
}

}  // namespace content::ui
