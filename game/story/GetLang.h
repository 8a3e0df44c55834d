#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/story/Lang.h"

namespace game {

/// The game text table's server on the dialogue object "InfoText": picks the language from the
/// device and answers "LangThis", "Objer", "Langme" and "PickLanguage" by name.
/// Add `fontShow` to the object first (or in one creation batch): creation sends it "fontAlici".
class GetLang : public th::Behaviour<GetLang> {
public:
  /// The supported section names packed into one string; a device language found in it is used.
  static constexpr const char* kSupportedLanguages =
      "TurkishEnglishPortugueseRussianGermanFrenchItalianSpanishChinese";

  std::optional<Lang> LMan;
  std::string currentLang;
  th::Ref<th::GameObject> myObj;
  std::string langs;

  void awake() override;
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;

  /// Chooses `currentLang` from the device language and sends "fontAlici" with it to this object.
  void PickLanguage();
  /// Sends "Writeit" with the text of `id` to this object (the typewriter).
  void LangThis(const std::string& id);
  /// Remembers the label that asks next.
  void Objer(th::GameObject* obj);
  /// Picks the language again and sends "Corrected" with the text of `id` to the remembered label.
  void Langme(const std::string& id);
};

/// The game-table section for a device language name: the name when `langs` holds it, else "Chinese".
std::string pickGameLanguage(std::string_view deviceLanguage, std::string_view langs);

/// The game text `id` in the device's game language (English when that section lacks it); "" when
/// the world has no text table or no section holds the id.
std::string gameLine(th::World& world, const std::string& id);

}  // namespace game
