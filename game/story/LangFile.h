#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace th {
class Log;
}

namespace game {

/// One language section of the game text table: string id -> translation.
using LangStrings = std::unordered_map<std::string, std::string>;

/// The parsed language file: every language section by its element name.
struct LangFile {
  std::unordered_map<std::string, LangStrings> sections;

  /// The section named `language`, or null when the file has none.
  const LangStrings* find(std::string_view language) const;
};

/// Parses the language XML in `text`. Every fault (malformed XML, a comment or loose text inside a
/// section, an entry without a name, a duplicate id or section) is logged as an error naming
/// `fileName`, the line and the id; the bad node is skipped and every good entry is kept.
LangFile parseLangFile(std::string_view text, std::string_view fileName, th::Log& log);

}  // namespace game
