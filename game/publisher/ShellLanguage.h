#pragma once
#include "engine/core/System.h"
#include "engine/core/World.h"

namespace game {

/// The shell's Chinese-or-English switch as the ad facade reads it. The language manager sets
/// it once per run; a world without one reads English.
class ShellLanguage final : public th::System {
public:
  bool chinese = false;
  /// True once a language manager lives in the world.
  bool managerExists = false;
};

/// True when the world's shell language is Chinese.
inline bool shellIsChinese(const th::World& world) {
  const auto* language = world.findSystem<ShellLanguage>();
  return language && language->chinese;
}

}  // namespace game
