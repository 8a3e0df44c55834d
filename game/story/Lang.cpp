/*
 * Binds one language section at construction and serves every later lookup from it. The object
 * shares ownership of the parsed file, so its section pointer stays valid even after the table
 * drops or replaces its cached parse. A changed table is therefore seen only by a newly built
 * object.
 */
#include "game/story/Lang.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/story/LangTable.h"

namespace game {

namespace {
constexpr const char* kFallbackLanguage = "English";
const LangStrings kNoStrings;
const std::string kNoText;
}  // namespace

Lang::Lang(th::World& world, std::string /*path*/, std::string language, bool /*flag*/)
    : log_(&world.log()), textAsset_(LangTable::of(world).file()), strings_(&kNoStrings),
      language_(std::move(language)) {
  if (const LangStrings* found = textAsset_->find(language_)) {
    strings_ = found;
    return;
  }
  log_->error("The specified language does not exist: " + language_);
  log_->error("It turns english");
  // Changed before the second lookup, so `language()` reports English even when that section is
  // missing too.
  language_ = kFallbackLanguage;
  if (const LangStrings* english = textAsset_->find(language_))
    strings_ = english;
  else
    log_->error("lang: the table has no English section either; every text is empty");
}

const std::string& Lang::getString(const std::string& id) const {
  auto it = strings_->find(id);
  if (it != strings_->end()) return it->second;
  log_->error("The specified string does not exist: " + id);
  return kNoText;
}

}  // namespace game
