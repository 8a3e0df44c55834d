#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/System.h"

namespace th {
class World;
}

namespace game {

/// The shell's two languages.
enum class Language { English = 0, Chinese = 1 };

/// "English" or "Chinese".
std::string_view languageName(Language language);
/// Chinese for a device set to Chinese, simplified or traditional Chinese; English for any other.
Language shellLanguageFor(std::string_view deviceLanguage);

/// The shell language of one world, with the flag that its manager exists.
struct ShellLanguage : th::System {
  Language language = Language::English;
  bool managerExists = false;
};

/// True when the world's shell language is Chinese; a world without story systems reads English.
bool shellIsChinese(const th::World& world);

/// A component that swaps between its Chinese and English variants.
class LanguageSwitched : public th::Component {
public:
  /// Shows the variant of `language`.
  virtual void ChangLanguage(Language language) = 0;
};

/// Decides the shell language once per run and applies it after every scene load to every
/// language-switched component, inactive ones included. The first manager of a world is kept;
/// later ones destroy their own object.
class LanguageManager : public th::Behaviour<LanguageManager> {
public:
  /// The world's shell language: English until a manager is created.
  static Language mLanguage(th::World& world);
  /// True once a manager lives in `world`.
  static bool exists(th::World& world);

  void awake() override;
  void onDestroy() override;
  /// Logs the language and applies it to every language-switched component.
  void applyToScene();

private:
  bool isTheManager_ = false;
};

}  // namespace game
