/*
 * Keeps a 3D text in the shell language, applying it on enable and whenever `ChangLanguage` is
 * called. The text mesh is looked up on first use, and a missing one is logged.
 */
#include "game/story/LanguageTextMeshComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/story/LanguageComponents.h"

namespace game {

void LanguageTextMeshComponent::onEnable() { ChangLanguage(LanguageManager::mLanguage(world())); }

void LanguageTextMeshComponent::ChangLanguage(Language language) {
  if (!mText) mText = gameObject().getComponent<th::TextMesh>();
  if (!mText) {
    log().error("LanguageTextMeshComponent on \"" + name() + "\": the object has no 3D text");
    return;
  }
  mText->setText(shellText(language == Language::Chinese ? ChineseText : EnglishText));
}

}  // namespace game
