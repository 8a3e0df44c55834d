#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace th {

class Texture;

/// Something the canvas draws in its box: an image, a raw image or a text.
/// Draw order is hierarchy order, depth first; a raycast target receives pointers even when
/// fully transparent (an invisible close button still closes).
class Graphic : public Component {
public:
  Color color = Color::white();
  bool raycastTarget = true;

  void onEnable() override;
  void onDisable() override;
};

/// A sprite drawn in its box, optionally filled only part way (bars, radial timers).
class Image : public Behaviour<Image, Graphic> {
public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  /// Sprite resource name; empty draws a plain rectangle of the colour.
  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Which edge or corner the fill grows from (0 = left, bottom or the first corner).
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  /// amount: clamped to 0..1; shown only by Filled images.
  void setFillAmount(float amount);

private:
  float fillAmount_ = 1;
};

/// A texture drawn in its box (a downloaded picture, an icon).
class RawImage : public Behaviour<RawImage, Graphic> {
public:
  /// Texture resource path, or the name a downloaded texture was registered under.
  std::string texture;
  /// The picture shown, held for as long as this image shows it (a downloaded picture lives on
  /// only while some image holds it or the download cache keeps it); drawn in place of `texture`.
  std::shared_ptr<Texture> picture;
  /// The part of the texture shown, in normalised texture coordinates.
  Rect uvRect{0, 0, 1, 1};
};

/// A text drawn in its box.
class Text : public Behaviour<Text, Graphic> {
public:
  enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
  };
  /// Wrap breaks lines at the box's width; Overflow lets them run past it.
  enum class HorizontalOverflow { Wrap, Overflow };
  /// Truncate drops lines below the box; Overflow lets them run past it.
  enum class VerticalOverflow { Truncate, Overflow };
  static constexpr int kDefaultFontSize = 14;

  std::string text;
  /// Canvas units.
  int fontSize = kDefaultFontSize;
  /// Font resource name; empty uses the default font.
  std::string font;
  Alignment alignment = Alignment::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
};

}  // namespace th
