/*
 * Types a line by growing str one whole character at a time and copying it to the label, while
 * keeping the typeWriter's box open.
 */
#include "game/story/typeText.h"

#include "engine/core/GameObject.h"
#include "game/story/typeWriter.h"

namespace game {

// The lead byte's high bits give the length: 0xD0 masked with 0xE0 is 0xC0, so 2 bytes. `at` must
// lie inside the text.
size_t utf8CharacterLength(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if ((lead & 0xE0u) == 0xC0u)
    length = 2;
  else if ((lead & 0xF0u) == 0xE0u)
    length = 3;
  else if ((lead & 0xF8u) == 0xF0u)
    length = 4;
  // A character cut off by the end counts as one byte, so the caller always advances.
  if (at + length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0u) != 0x80u) return 1;
  return length;
}

void typeText::type(std::string line) {
  if (!myt) myt = gameObject().getComponent<th::Text>();
  if (!tr) tr = gameObject().getComponent<typeWriter>();
  startSequence(typing(std::move(line)));
}

th::Sequence typeText::typing(std::string line) {
  if (tr) {
    tr->counter = typeWriter::kHoldSeconds;
    tr->Show = true;
  }
  str.clear();
  // Whole UTF-8 characters, so a Chinese or Russian line never shows half a letter.
  for (size_t i = 0; i < line.size();) {
    const size_t length = utf8CharacterLength(line, i);
    str.append(line, i, length);
    i += length;
    co_await th::waitSeconds(kCharacterSeconds);
    if (myt) myt->text = str;
    // Renewed per character, so the hold time runs from the last one typed.
    if (tr) tr->counter = typeWriter::kHoldSeconds;
  }
}

}  // namespace game
