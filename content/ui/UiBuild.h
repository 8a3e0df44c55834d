#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

/// Small builders for the shell's templates, in canvas units of the 1280 x 720 reference.
namespace content::ui {

inline constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
inline constexpr int kTitleFont = 36, kBodyFont = 24, kSmallFont = 18;
inline const th::Color kBackdrop{0, 0, 0, 0.6f};
inline const th::Color kDialog{0.16f, 0.2f, 0.18f, 0.96f};

/// A box centred at `position` from its parent's centre, `size` canvas units.
th::GameObject& box(th::World& world, th::GameObject& parent, const std::string& name, th::Vector2 position,
                    th::Vector2 size);
/// A box spanning its parent.
th::GameObject& stretch(th::World& world, th::GameObject& parent, const std::string& name);
th::Image& image(th::GameObject& object, const std::string& sprite, th::Color color = th::Color::white());
th::Text& label(th::World& world, th::GameObject& parent, const std::string& name, const std::string& text,
                th::Vector2 position, th::Vector2 size, int fontSize = kBodyFont);
/// A sprite button with a caption.
th::Button& button(th::World& world, th::GameObject& parent, const std::string& name, const std::string& caption,
                   th::Vector2 position, th::Vector2 size = {200, 64}, const std::string& sprite = "Button");
th::Slider& bar(th::World& world, th::GameObject& parent, const std::string& name, th::Vector2 position,
                th::Vector2 size);
th::Toggle& toggle(th::World& world, th::GameObject& parent, const std::string& name, const std::string& caption,
                   th::Vector2 position);

/// The common panel layout: `root` spans the shell canvas; its first child "Mask" dims the
/// screen; "Form" (kept in the safe area, inset by the host) holds a "Dialog" of `dialogSize`.
struct PanelLayout {
  th::GameObject* mask;
  th::GameObject* form;
  th::GameObject* dialog;
};
PanelLayout panelLayout(th::World& world, th::GameObject& root, th::Vector2 dialogSize, const std::string& title);

}  // namespace content::ui
