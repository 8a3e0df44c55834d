#pragma once
#include <optional>
#include <string_view>

namespace th {

/// The device's language as the platform reports it. Chinese is reported as simplified or
/// traditional when the device says which, and as plain Chinese when it does not.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  Unknown,
};

/// The English name of the language, spelt as the enumerator ("ChineseSimplified").
std::string_view languageName(SystemLanguage language);
/// The language whose name is exactly `name`; none for any other text.
std::optional<SystemLanguage> languageFromName(std::string_view name);
/// The language of a locale such as "de_DE.UTF-8", "zh_TW", "pt-BR" or "zh-Hans";
/// "C" and "POSIX" are English, anything unrecognised is Unknown.
SystemLanguage languageFromLocale(std::string_view locale);
/// True for Chinese, ChineseSimplified and ChineseTraditional.
bool isChinese(SystemLanguage language);

}  // namespace th
