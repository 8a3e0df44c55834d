#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "game/story/LanguageManager.h"

namespace game {

/// Swaps its object's 3D text between a Chinese and an English text, with the shell line breaks.
class LanguageTextMeshComponent : public th::Behaviour<LanguageTextMeshComponent, LanguageSwitched> {
public:
  th::Ref<th::TextMesh> mText;
  std::string ChineseText;
  std::string EnglishText;

  void onEnable() override;
  void ChangLanguage(Language language) override;
};

}  // namespace game
