#include "game/logging/WinchReadout.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/logging/Hooker.h"

namespace game {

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
  Status->text = pulling + " " + std::to_string(static_cast<int>(std::lround(length))) + " m";
}

}  // namespace game
