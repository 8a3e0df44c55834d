/*
 * Shows the Chinese or English variant on an object's image or text. The target is looked up on
 * first use and then kept; if there is none, the call logs an error and changes nothing. The text
 * component also applies the current language on enable, while the image component waits for a
 * `ChangLanguage` call.
 */
#include "game/story/LanguageComponents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// The search resumes after the inserted text, so a replacement is never scanned again. `what` must
// not be empty: it would match at every position and the loop would not end.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}
}  // namespace

std::string shellText(std::string text) {
  // This matches a backslash followed by the letter n, not a real line break.
  replaceAll(text, "\\n", "\n");
  replaceAll(text, "*", "\n");
  return text;
}

void LanguageImageComponent::ChangLanguage(Language language) {
  if (!mImage) mImage = gameObject().getComponent<th::Image>();
  if (!mImage) {
    log().error("LanguageImageComponent on \"" + name() + "\": the object has no image");
    return;
  }
  mImage->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
}

void LanguageTextComponent::onEnable() {
  // The shorter list sets the limit, so the loop below never reads past the end of either one.
  const size_t pairs = std::min(TextArr.size(), TextArr2.size());
  if (TextArr.size() != TextArr2.size())
    log().error("LanguageTextComponent on \"" + name() + "\": TextArr and TextArr2 differ in length; " +
                "only the first " + std::to_string(pairs) + " pairs are used");
  // There is no stop at the first match, so replacements can chain: with pairs a to b and b to c,
  // in that order, a text "a" ends as "c".
  for (size_t i = 0; i < pairs; ++i)
    if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
  // Comes after the replacement, so the text shown is the replaced one.
  ChangLanguage(LanguageManager::mLanguage(world()));
}

void LanguageTextComponent::ChangLanguage(Language language) {
  if (!mText) mText = gameObject().getComponent<th::Text>();
  if (!mText) {
    log().error("LanguageTextComponent on \"" + name() + "\": the object has no text");
    return;
  }
  mText->text = shellText(language == Language::Chinese ? ChineseText : EnglishText);
}

}  // namespace game
