#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/System.h"
#include "game/story/LangFile.h"

namespace th {
class World;
}

namespace game {

/// The world's game text table: where the "lang" resource comes from, its parse (cached), and the
/// device language the language components choose from.
class LangTable : public th::System {
public:
  /// Reads the whole resource; nullopt when it is missing.
  using TextSource = std::function<std::optional<std::string>()>;
  /// The device language as an English language name ("German", "ChineseSimplified" ...).
  using LanguageSource = std::function<std::string()>;

  /// Reads "lang" through the world's resources (the shipped assets/lang.xml when the world has
  /// none) and the device language from its platform ("English" when it has none).
  explicit LangTable(th::World& world);

  /// The table of `world`, added on first use (the game adds it up front, see addStorySystems).
  static LangTable& of(th::World& world);
  /// Reads the file at `path`; nullopt when it cannot be read.
  static TextSource fileSource(std::filesystem::path path);
  /// Serves `text` as the resource.
  static TextSource textSource(std::string text);
  /// The shipped language file.
  static std::filesystem::path shippedPath();

  /// The parsed file: parsed once and kept while caching is on (the default), else parsed anew
  /// on every call. A missing resource is one logged error and an empty table.
  std::shared_ptr<const LangFile> file();
  void setCaching(bool on);
  /// Drops the kept parse so the next lookup reads the resource again.
  void reload() { cached_.reset(); }
  /// Points the table at another resource (and drops the kept parse).
  void setSource(TextSource source, std::string fileName);

  std::string deviceLanguage() const;
  /// Replaces the platform as the source of the device language.
  void setDeviceLanguage(LanguageSource source) { language_ = std::move(source); }

private:
  std::shared_ptr<const LangFile> parse();

  th::World& world_;
  TextSource source_;
  std::string fileName_;
  LanguageSource language_;
  bool caching_ = true;
  std::shared_ptr<const LangFile> cached_;
};

}  // namespace game
