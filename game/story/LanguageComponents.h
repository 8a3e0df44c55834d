#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/story/LanguageManager.h"

namespace game {

/// A shell text with its line breaks: each two-character "\n", then each "*", becomes a newline.
std::string shellText(std::string text);

/// Swaps its object's image between a Chinese and an English sprite.
class LanguageImageComponent : public th::Behaviour<LanguageImageComponent, LanguageSwitched> {
public:
  th::Ref<th::Image> mImage;
  std::string ChineseSprite;
  std::string EnglishSprite;

  void ChangLanguage(Language language) override;
};

/// Swaps its object's UI text between a Chinese and an English text. On enable, a Chinese text
/// listed in `TextArr` is first replaced by the text at the same index of `TextArr2`.
class LanguageTextComponent : public th::Behaviour<LanguageTextComponent, LanguageSwitched> {
public:
  th::Ref<th::Text> mText;
  std::string ChineseText;
  std::string EnglishText;
  std::vector<std::string> TextArr;
  std::vector<std::string> TextArr2;

  void onEnable() override;
  void ChangLanguage(Language language) override;
};

}  // namespace game
