#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Graphic.h"

namespace game {

class typeWriter;

/// Types one dialogue line into the text of its object, one character per 0.01 s of game time at
/// most (one per frame in practice); removing the component stops the line where it is.
class typeText : public th::Behaviour<typeText> {
public:
  static constexpr float kCharacterSeconds = 0.01f;

  /// The text typed so far.
  std::string str;
  th::Ref<th::Text> myt;
  th::Ref<typeWriter> tr;

  /// Starts typing `line` (label included) from its first character.
  void type(std::string line);

private:
  th::Sequence typing(std::string line);
};

/// Bytes of the UTF-8 character that starts at `at` in `text` (1 for a stray byte).
size_t utf8CharacterLength(const std::string& text, size_t at);

}  // namespace game
