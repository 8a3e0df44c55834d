/*
 * Builds stage labels from the text table, and picks between a fixed stage, the stored stage and
 * the menu line when the label is created.
 */
#include "game/stage/StageTitle.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/story/GetLang.h"

namespace game {

std::string stageNameId(int stage) {
  // Room for the 11-character prefix, any int and the terminator. Stage 7 gives "stage_name_07",
  // stage 123 "stage_name_123".
  char id[24];
  std::snprintf(id, sizeof id, "stage_name_%02d", stage);
  return id;
}

std::string stageName(th::World& world, int stage) { return gameLine(world, stageNameId(stage)); }

std::string stageTitle(th::World& world, int stage) {
  const std::string number = std::to_string(stage + 1);
  const std::string name = stageName(world, stage);
  return name.empty() ? number : number + "  " + name;
}

void StageTitle::awake() {
  if (!label) return;
  if (!fromStore) {
    label->text = stageName(world(), stage);
    return;
  }
  auto& prefs = world().system<th::Prefs>();
  // Same sum as the loading screen uses for its build position.
  const bool toLevel = prefs.getInt(keys::kLoadLevel) + 1 >= scenes::kFirstLevel;
  label->text = toLevel ? stageTitle(world(), prefs.getInt(keys::kStage)) : menuText;
}

}  // namespace game
