/*
 * Answers requests for game text that arrive as named messages: it picks a section from the device
 * language, looks the id up in it and sends the text on as another message. "Objer" has to come
 * before "Langme", which answers the remembered label, while "LangThis" answers its own object in
 * the language picked last. `gameLine` does a similar lookup without the component and without
 * logging a missing id.
 */
#include "game/story/GetLang.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/story/LangTable.h"

namespace game {

namespace {
constexpr const char* kUnsupportedFallback = "Chinese";
}  // namespace

// The test is a plain substring search: "German" is found and kept, while "ChineseSimplified" is
// not in the packed list and becomes "Chinese", as does an unsupported language.
std::string pickGameLanguage(std::string_view deviceLanguage, std::string_view langs) {
  // An empty name is a substring of everything; it is no language at all.
  if (!deviceLanguage.empty() && langs.find(deviceLanguage) != std::string_view::npos)
    return std::string(deviceLanguage);
  return kUnsupportedFallback;
}

void GetLang::awake() {
  // Must be set before the pick, which searches it; an empty list would turn every device language
  // into the fallback.
  langs = kSupportedLanguages;
  PickLanguage();
}

bool GetLang::onMessage(std::string_view name, const th::MessageArg& arg) {
  if (name == "PickLanguage") {
    PickLanguage();
  } else if (name == "LangThis") {
    LangThis(arg.text());
  } else if (name == "Objer") {
    Objer(arg.object());
  } else if (name == "Langme") {
    Langme(arg.text());
  } else {
    return false;
  }
  return true;
}

void GetLang::PickLanguage() {
  const std::string device = LangTable::of(world()).deviceLanguage();
  currentLang = pickGameLanguage(device, langs);
  log().debug("language:" + device);
  log().debug(currentLang == device ? "have" : "nonono");
  gameObject().sendMessage("fontAlici", currentLang);
}

void GetLang::LangThis(const std::string& id) {
  // A new `Lang` for each request takes the table's current contents; the language itself is not
  // picked again here, unlike in `Langme`.
  LMan.emplace(world(), "", currentLang, false);
  gameObject().sendMessage("Writeit", LMan->getString(id));
}

void GetLang::Objer(th::GameObject* obj) { myObj = obj; }

void GetLang::Langme(const std::string& id) {
  PickLanguage();
  LMan.emplace(world(), "", currentLang, false);
  const std::string& text = LMan->getString(id);
  if (th::GameObject* label = myObj.get())
    label->sendMessage("Corrected", text);
  else
    log().error("GetLang: \"Langme\" for \"" + id + "\" has no label to answer (send \"Objer\" first)");
}

std::string gameLine(th::World& world, const std::string& id) {
  auto* table = world.findSystem<LangTable>();
  if (!table) return {};
  // Holding the shared pointer keeps the sections alive for the loop, even when the table does not
  // cache its parse.
  const auto file = table->file();
  for (const std::string& language :
       {pickGameLanguage(table->deviceLanguage(), GetLang::kSupportedLanguages), std::string("English")}) {
    const LangStrings* section = file->find(language);
    if (!section) continue;
    // An id stored with an empty text counts as found and does not fall through to English.
    if (const auto it = section->find(id); it != section->end()) return it->second;
  }
  return {};
}

}  // namespace game
