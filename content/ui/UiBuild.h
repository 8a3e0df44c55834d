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
inline constexpr th::Vector2 kIconSize{40, 40};
// The shell's palette: dark forest panels under white captions, gold for money, a warm title.
inline const th::Color kBackdrop{0, 0, 0, 0.72f};
inline const th::Color kDialog{0.15f, 0.2f, 0.18f, 0.98f};
inline const th::Color kDialogEdge{0.55f, 0.42f, 0.25f, 1};
inline const th::Color kTitleColour{1.0f, 0.86f, 0.55f, 1};
inline const th::Color kGold{1.0f, 0.84f, 0.35f, 1};
inline const th::Color kMuted{0.8f, 0.84f, 0.82f, 1};

/// The Chinese caption the shell shows for an English one; empty when there is none.
std::string chineseCaption(const std::string& english);

/// A box centred at `position` from its parent's centre, `size` canvas units.
th::GameObject& box(th::World& world, th::GameObject& parent, const std::string& name, th::Vector2 position,
                    th::Vector2 size);
/// A box spanning its parent.
th::GameObject& stretch(th::World& world, th::GameObject& parent, const std::string& name);
th::Image& image(th::GameObject& object, const std::string& sprite, th::Color color = th::Color::white());
th::Text& label(th::World& world, th::GameObject& parent, const std::string& name, const std::string& text,
                th::Vector2 position, th::Vector2 size, int fontSize = kBodyFont);
/// A sprite at `position`, `size` canvas units, that takes no pointer.
th::Image& icon(th::World& world, th::GameObject& parent, const std::string& name, const std::string& sprite,
                th::Vector2 position, th::Vector2 size = kIconSize);
/// A sprite button with a caption.
th::Button& button(th::World& world, th::GameObject& parent, const std::string& name, const std::string& caption,
                   th::Vector2 position, th::Vector2 size = {200, 64}, const std::string& sprite = "Button");
/// A button with `iconSprite` at its left and the caption beside it.
th::Button& iconButton(th::World& world, th::GameObject& parent, const std::string& name, const std::string& caption,
                       const std::string& iconSprite, th::Vector2 position, th::Vector2 size = {220, 64},
                       const std::string& sprite = "Button");
/// A counter: `iconSprite` at the left of the label the count is written in (the icon is the
/// label's child, so it hides with it), over a dark pill when `pill`.
th::Text& counter(th::World& world, th::GameObject& parent, const std::string& name, const std::string& iconSprite,
                  th::Vector2 position, th::Vector2 size = {200, 56}, bool pill = true);
th::Slider& bar(th::World& world, th::GameObject& parent, const std::string& name, th::Vector2 position,
                th::Vector2 size);
th::Toggle& toggle(th::World& world, th::GameObject& parent, const std::string& name, const std::string& caption,
                   th::Vector2 position);

/// A dialog's box of `size` at the centre of `parent`, framed in the shell's wood-coloured edge.
th::GameObject& dialogBox(th::World& world, th::GameObject& parent, const std::string& name, th::Vector2 size);

/// The common panel layout: `root` spans the shell canvas; its first child "Mask" dims the
/// screen; "Form" (kept in the safe area, inset by the host) holds a "Dialog" of `dialogSize`.
struct PanelLayout {
  th::GameObject* mask;
  th::GameObject* form;
  th::GameObject* dialog;
};
PanelLayout panelLayout(th::World& world, th::GameObject& root, th::Vector2 dialogSize, const std::string& title);

}  // namespace content::ui
