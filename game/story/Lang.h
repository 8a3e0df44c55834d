#pragma once
#include <memory>
#include <string>

#include "game/story/LangFile.h"

namespace th {
class Log;
class World;
}  // namespace th

namespace game {

/// One language section of the game text table, loaded from the world's "lang" resource.
class Lang {
public:
  /// Loads `language`; a missing section loads "English" and logs two errors. `path` and `flag`
  /// are kept for the callers that pass them: the text always comes from the resource.
  Lang(th::World& world, std::string path, std::string language, bool flag);

  /// The text stored for `id`; "" and one logged error when the section has no such id.
  const std::string& getString(const std::string& id) const;
  /// Every entry of the loaded section.
  const LangStrings& Strings() const { return *strings_; }
  /// The language whose section was loaded ("English" after a fallback).
  const std::string& language() const { return language_; }

private:
  th::Log* log_;
  std::shared_ptr<const LangFile> textAsset_;
  const LangStrings* strings_;
  std::string language_;
};

}  // namespace game
