#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace th {
class World;
}

namespace game {

/// The id of stage `stage`'s name in the game text table: "stage_name_07".
std::string stageNameId(int stage);
/// Stage `stage`'s name in the game's language; "" while the table has no such id (nothing is
/// logged: names arrive with the story's texts, and until then the number stands alone).
std::string stageName(th::World& world, int stage);
/// "7  Crash at the Bend", or "7" alone while the name is missing (stages count from 1 on screen).
std::string stageTitle(th::World& world, int stage);

/// Writes a stage's name into its label when created: the stage given, or with `fromStore` the
/// stage the loading screen is about to open ("Stage" when "LoadLevel" points at a level scene).
class StageTitle : public th::Behaviour<StageTitle> {
public:
  th::Ref<th::Text> label;
  int stage = 0;
  bool fromStore = false;
  /// With `fromStore`, the line shown on the way back to the menu.
  std::string menuText = "Menu";

  void awake() override;
};

}  // namespace game
