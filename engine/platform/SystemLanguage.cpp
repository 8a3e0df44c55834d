/*
 * Translates between SystemLanguage values, their English names and locale strings. Two constant
 * tables drive it: kNames is searched in both directions for names, and kCodes maps two-letter
 * language codes to languages. languageFromLocale strips the encoding, looks up the code, and
 * reads further parts only for Chinese, where a script or region picks the written form. The table
 * lookups are linear scans that take the first match, and the functions share no mutable state.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace th {
namespace {

struct LanguageEntry {
  SystemLanguage language;
  std::string_view name;
};

// Each name must equal its enumerator's spelling, and a new enumerator needs a row here, otherwise
// languageName gives "Unknown" for it and languageFromName cannot find it. The Unknown row makes
// the text "Unknown" a valid name, so that lookup returns a value rather than none.
constexpr std::array kNames{
    LanguageEntry{SystemLanguage::Afrikaans, "Afrikaans"},
    LanguageEntry{SystemLanguage::Arabic, "Arabic"},
    LanguageEntry{SystemLanguage::Basque, "Basque"},
    LanguageEntry{SystemLanguage::Belarusian, "Belarusian"},
    LanguageEntry{SystemLanguage::Bulgarian, "Bulgarian"},
    LanguageEntry{SystemLanguage::Catalan, "Catalan"},
    LanguageEntry{SystemLanguage::Chinese, "Chinese"},
    LanguageEntry{SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    LanguageEntry{SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    LanguageEntry{SystemLanguage::Czech, "Czech"},
    LanguageEntry{SystemLanguage::Danish, "Danish"},
    LanguageEntry{SystemLanguage::Dutch, "Dutch"},
    LanguageEntry{SystemLanguage::English, "English"},
    LanguageEntry{SystemLanguage::Estonian, "Estonian"},
    LanguageEntry{SystemLanguage::Faroese, "Faroese"},
    LanguageEntry{SystemLanguage::Finnish, "Finnish"},
    LanguageEntry{SystemLanguage::French, "French"},
    LanguageEntry{SystemLanguage::German, "German"},
    LanguageEntry{SystemLanguage::Greek, "Greek"},
    LanguageEntry{SystemLanguage::Hebrew, "Hebrew"},
    LanguageEntry{SystemLanguage::Hindi, "Hindi"},
    LanguageEntry{SystemLanguage::Hungarian, "Hungarian"},
    LanguageEntry{SystemLanguage::Icelandic, "Icelandic"},
    LanguageEntry{SystemLanguage::Indonesian, "Indonesian"},
    LanguageEntry{SystemLanguage::Italian, "Italian"},
    LanguageEntry{SystemLanguage::Japanese, "Japanese"},
    LanguageEntry{SystemLanguage::Korean, "Korean"},
    LanguageEntry{SystemLanguage::Latvian, "Latvian"},
    LanguageEntry{SystemLanguage::Lithuanian, "Lithuanian"},
    LanguageEntry{SystemLanguage::Norwegian, "Norwegian"},
    LanguageEntry{SystemLanguage::Polish, "Polish"},
    LanguageEntry{SystemLanguage::Portuguese, "Portuguese"},
    LanguageEntry{SystemLanguage::Romanian, "Romanian"},
    LanguageEntry{SystemLanguage::Russian, "Russian"},
    LanguageEntry{SystemLanguage::SerboCroatian, "SerboCroatian"},
    LanguageEntry{SystemLanguage::Slovak, "Slovak"},
    LanguageEntry{SystemLanguage::Slovenian, "Slovenian"},
    LanguageEntry{SystemLanguage::Spanish, "Spanish"},
    LanguageEntry{SystemLanguage::Swedish, "Swedish"},
    LanguageEntry{SystemLanguage::Thai, "Thai"},
    LanguageEntry{SystemLanguage::Turkish, "Turkish"},
    LanguageEntry{SystemLanguage::Ukrainian, "Ukrainian"},
    LanguageEntry{SystemLanguage::Vietnamese, "Vietnamese"},
    LanguageEntry{SystemLanguage::Unknown, "Unknown"},
};

// One language may have several rows, as Hebrew has he and iw, but a code should appear once
// because the search stops at the first match. Codes are in lower case to match the lowered input.
struct CodeEntry {
  std::string_view code;
  SystemLanguage language;
};

// ISO 639 codes, with the old ones some systems still send (iw, in) and the languages that
// the platform folds into one name (Norwegian, Serbo-Croatian).
constexpr std::array kCodes{
    CodeEntry{"af", SystemLanguage::Afrikaans},   CodeEntry{"ar", SystemLanguage::Arabic},
    CodeEntry{"eu", SystemLanguage::Basque},      CodeEntry{"be", SystemLanguage::Belarusian},
    CodeEntry{"bg", SystemLanguage::Bulgarian},   CodeEntry{"ca", SystemLanguage::Catalan},
    CodeEntry{"zh", SystemLanguage::Chinese},     CodeEntry{"cs", SystemLanguage::Czech},
    CodeEntry{"da", SystemLanguage::Danish},      CodeEntry{"nl", SystemLanguage::Dutch},
    CodeEntry{"en", SystemLanguage::English},     CodeEntry{"et", SystemLanguage::Estonian},
    CodeEntry{"fo", SystemLanguage::Faroese},     CodeEntry{"fi", SystemLanguage::Finnish},
    CodeEntry{"fr", SystemLanguage::French},      CodeEntry{"de", SystemLanguage::German},
    CodeEntry{"el", SystemLanguage::Greek},       CodeEntry{"he", SystemLanguage::Hebrew},
    CodeEntry{"iw", SystemLanguage::Hebrew},      CodeEntry{"hi", SystemLanguage::Hindi},
    CodeEntry{"hu", SystemLanguage::Hungarian},   CodeEntry{"is", SystemLanguage::Icelandic},
    CodeEntry{"id", SystemLanguage::Indonesian},  CodeEntry{"in", SystemLanguage::Indonesian},
    CodeEntry{"it", SystemLanguage::Italian},     CodeEntry{"ja", SystemLanguage::Japanese},
    CodeEntry{"ko", SystemLanguage::Korean},      CodeEntry{"lv", SystemLanguage::Latvian},
    CodeEntry{"lt", SystemLanguage::Lithuanian},  CodeEntry{"no", SystemLanguage::Norwegian},
    CodeEntry{"nb", SystemLanguage::Norwegian},   CodeEntry{"nn", SystemLanguage::Norwegian},
    CodeEntry{"pl", SystemLanguage::Polish},      CodeEntry{"pt", SystemLanguage::Portuguese},
    CodeEntry{"ro", SystemLanguage::Romanian},    CodeEntry{"ru", SystemLanguage::Russian},
    CodeEntry{"sh", SystemLanguage::SerboCroatian}, CodeEntry{"sr", SystemLanguage::SerboCroatian},
    CodeEntry{"hr", SystemLanguage::SerboCroatian}, CodeEntry{"bs", SystemLanguage::SerboCroatian},
    CodeEntry{"sk", SystemLanguage::Slovak},      CodeEntry{"sl", SystemLanguage::Slovenian},
    CodeEntry{"es", SystemLanguage::Spanish},     CodeEntry{"sv", SystemLanguage::Swedish},
    CodeEntry{"th", SystemLanguage::Thai},        CodeEntry{"tr", SystemLanguage::Turkish},
    CodeEntry{"uk", SystemLanguage::Ukrainian},   CodeEntry{"vi", SystemLanguage::Vietnamese},
};

// Regions and scripts that say which written Chinese the device uses.
constexpr std::array<std::string_view, 3> kSimplifiedChinese{"cn", "sg", "hans"};
// Lower case as well, since the parts compared with these lists come from text already passed
// through lower().
constexpr std::array<std::string_view, 4> kTraditionalChinese{"tw", "hk", "mo", "hant"};

std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char holding a non-ASCII byte can be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

template <size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::string_view languageName(SystemLanguage language) {
  for (const auto& entry : kNames)
    if (entry.language == language) return entry.name;
  return "Unknown";
}

// Case matters here: "German" is found, "german" is not.
std::optional<SystemLanguage> languageFromName(std::string_view name) {
  for (const auto& entry : kNames)
    if (entry.name == name) return entry.language;
  return std::nullopt;
}

// Works from left to right: "zh_TW.UTF-8" is cut to "zh_TW", lowered to "zh_tw", split into code
// "zh" and rest "tw", and gives ChineseTraditional. "pt-BR" stops at the code and gives
// Portuguese. Empty text has an empty code, which matches no row, and gives Unknown.
SystemLanguage languageFromLocale(std::string_view locale) {
  // "zh_TW.UTF-8@euro": the encoding and modifier say nothing about the language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Tested after the cut, so "C.UTF-8" counts, and before lowering, so "c" does not.
  if (locale == "C" || locale == "POSIX") return SystemLanguage::English;

  const std::string text = lower(locale);
  const size_t split = text.find_first_of("_-");
  // With no separator split is npos, and substr then takes the whole text.
  const std::string code = text.substr(0, split);
  auto it = std::find_if(kCodes.begin(), kCodes.end(), [&](const CodeEntry& e) { return e.code == code; });
  if (it == kCodes.end()) return SystemLanguage::Unknown;
  // Regions are dropped for other languages; a bare "zh" has nothing more to read and stays
  // Chinese.
  if (it->language != SystemLanguage::Chinese || split == std::string::npos) return it->language;

  // Every part after the code may be a script ("Hant") or a region ("TW"): "zh-Hant-TW".
  std::string_view rest = std::string_view(text).substr(split + 1);
  // The first listed part decides, so "zh-Hans-HK" is simplified although hk is in the traditional
  // list. The views point into text, which must outlive the loop.
  while (!rest.empty()) {
    const size_t next = rest.find_first_of("_-");
    const std::string_view part = rest.substr(0, next);
    if (listed(kSimplifiedChinese, part)) return SystemLanguage::ChineseSimplified;
    if (listed(kTraditionalChinese, part)) return SystemLanguage::ChineseTraditional;
    // The last part has no separator after it, so rest becomes empty and the loop ends; next + 1
    // on npos would wrap to 0 and repeat the same part forever.
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
  }
  // No part was listed, as in "zh_MY".
  return SystemLanguage::Chinese;
}

bool isChinese(SystemLanguage language) {
  return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
         language == SystemLanguage::ChineseTraditional;
}

}  // namespace th
