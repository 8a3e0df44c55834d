/*
 * Remembers the latest language from "fontAlici" and chooses a font by exact, case-sensitive
 * comparison of its name.
 */
#include "game/story/fontShow.h"

namespace game {

bool fontShow::onMessage(std::string_view name, const th::MessageArg& arg) {
  if (name != "fontAlici") return false;
  font = arg.text();
  return true;
}

const std::string& fontShow::labelFont() const {
  return font == "English" || font == "Turkish" ? offroad : bebas;
}

}  // namespace game
