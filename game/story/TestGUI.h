#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/story/Lang.h"

namespace game {

/// A check of the language table: each time it is enabled it renames its object to "app_name".
class TestGUI : public th::Behaviour<TestGUI> {
public:
  std::optional<Lang> LMan;
  std::string currentLang = "English";

  void onEnable() override;
};

}  // namespace game
