#pragma once
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/shell/BKMusic.h"

namespace game {

/// The shell's button sound, "Sounds/Button", through the sound player.
inline void clickSound(th::World& world) { playSound(world, BKMusic::kButtonSound); }

/// Adds `action` to `button`'s clicks, followed by the shell's button sound; nothing when the
/// button is missing.
template <class F>
void onClick(const th::Ref<th::Button>& button, th::World& world, F action) {
  if (!button) return;
  th::World* w = &world;
  button->onClick.addListener([w, action] {
    action();
    clickSound(*w);
  });
}

}  // namespace game
