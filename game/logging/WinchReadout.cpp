#include "game/logging/WinchReadout.h"

#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/logging/Hooker.h"
#include "game/story/GetLang.h"

namespace game {

namespace {
constexpr std::string_view kLengthMark = "{m}";

/// `caption` with its length mark replaced by `metres`; a caption without the mark gets the
/// number after it, so a translation that lost the mark still shows the length.
std::string withLength(const std::string& caption, long metres) {
  const std::string number = std::to_string(metres);
  const size_t at = caption.find(kLengthMark);
  if (at == std::string::npos) return caption + " " + number;
  return caption.substr(0, at) + number + caption.substr(at + kLengthMark.size());
}
}  // namespace

void WinchReadout::start() {
  if (std::string line = gameLine(world(), "ui_winch_slide"); !line.empty()) askForPower = std::move(line);
  if (std::string line = gameLine(world(), "ui_winch_pulling"); !line.empty()) pulling = std::move(line);
}

void WinchReadout::update() {
  if (!Status) return;
  const bool on = Winch && Winch->Connected && Winch->Tree && Winch->Hook;
  if (Status->gameObject().activeSelf() != on) Status->gameObject().setActive(on);
  if (!on) return;
  if (Winch->Multipler <= 0) {
    Status->text = askForPower;
    return;
  }
  const float length = (Winch->Tree->transform().position() - Winch->Hook->transform().position()).magnitude();
  Status->text = withLength(pulling, std::lround(length));
}

}  // namespace game
