/*
 * Supplies the parsed text table and the device language for one world. Text flows from a
 * replaceable source function through the parser into a shared, immutable result, which is cached
 * by default. Holders of an earlier result keep it alive when the cache is dropped, so switching
 * the source does not disturb them.
 */
#include "game/story/LangTable.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Resources.h"

namespace game {

namespace {
constexpr const char* kResourceName = "lang";
constexpr const char* kShippedFile = "lang.xml";
constexpr const char* kDefaultDeviceLanguage = "English";
}  // namespace

LangTable::LangTable(th::World& world) : world_(world), fileName_(shippedPath().string()) {
  // Resources are looked up on each read, not at construction, so a resource system added later is
  // still used. The function captures `this` and is valid only while the table lives.
  source_ = [this]() -> std::optional<std::string> {
    if (auto* resources = world_.findSystem<th::Resources>()) {
      std::string text = resources->loadText(kResourceName);
      // An empty text from the resources counts as missing, so `parse` logs it.
      if (text.empty()) return std::nullopt;
      return text;
    }
    return fileSource(shippedPath())();
  };
}

// The world walks its systems by index, so a table added on first use mid-frame is safe.
LangTable& LangTable::of(th::World& world) { return th::singletonSystem<LangTable>(world, world); }

LangTable::TextSource LangTable::fileSource(std::filesystem::path path) {
  return [path = std::move(path)]() -> std::optional<std::string> {
    // Binary mode keeps the bytes as stored. An existing but empty file yields an empty string,
    // not nullopt.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

LangTable::TextSource LangTable::textSource(std::string text) {
  return [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

std::filesystem::path LangTable::shippedPath() { return th::Resources::defaultRoot() / kShippedFile; }

std::shared_ptr<const LangFile> LangTable::file() {
  if (!caching_) return parse();
  // A missing resource is cached too, as an empty table: its error is logged once, and the source
  // is not asked again until the cache is dropped.
  if (!cached_) cached_ = parse();
  return cached_;
}

void LangTable::setCaching(bool on) {
  caching_ = on;
  // Dropping the parse here means that turning caching on again starts with a fresh read.
  if (!on) cached_.reset();
}

void LangTable::setSource(TextSource source, std::string fileName) {
  source_ = std::move(source);
  fileName_ = std::move(fileName);
  // Without this, `file` would go on serving the text of the previous source.
  cached_.reset();
}

std::string LangTable::deviceLanguage() const {
  // A source that has been set takes precedence over the platform, and the fixed default comes
  // last.
  if (language_) return language_();
  if (auto* platform = world_.findSystem<th::Platform>()) return std::string(th::languageName(platform->language()));
  return kDefaultDeviceLanguage;
}

std::shared_ptr<const LangFile> LangTable::parse() {
  // An unset source is treated as a missing resource, since calling an empty `std::function`
  // throws.
  std::optional<std::string> text = source_ ? source_() : std::nullopt;
  if (!text) {
    world_.log().error("lang: the language resource \"lang\" is missing (" + fileName_ + "); every text is empty");
    return std::make_shared<const LangFile>();
  }
  return std::make_shared<const LangFile>(parseLangFile(*text, fileName_, world_.log()));
}

}  // namespace game
