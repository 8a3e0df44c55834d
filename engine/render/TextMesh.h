#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace th {

/// Text standing in the world (UTF-8), centred on its object and facing along its forward.
class TextMesh : public Behaviour<TextMesh, Renderer> {
public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  /// Metres per line of text.
  float characterSize() const { return size_; }
  void setCharacterSize(float metres) { size_ = metres; }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }

  Bounds worldBounds() const override;

private:
  std::string text_;
  float size_ = 0.5f;
  Color color_ = Color::white();
};

}  // namespace th
