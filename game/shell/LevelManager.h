#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// The scene the shell calls "MainScene" is this game's menu scene.
inline constexpr std::string_view kShellMainScene = "Menu";

/// The shell's level counter ("PelkoLevel") and the level objects a scene may carry. The world's
/// shared instance is made the first time it is asked for; copies placed in scenes start their own.
class LevelManager : public th::Behaviour<LevelManager> {
public:
  static constexpr std::string_view kObjectName = "LevelManager";

  std::vector<th::Ref<th::GameObject>> Levels;
  int currentLevel = 1;
  /// 1 until written; the stored value is read only after a write of 0.
  int level = 1;
  std::string levelPPName = "PelkoLevel";

  /// The world's shared instance (kept across scene loads).
  static LevelManager& instance(th::World& world);

  int Level();
  /// Stores "PelkoLevel" = v and saves.
  void setLevel(int v);

  /// A scene copy shows its level object on its first frame.
  void start() override;
  /// Shows only the object of the current level (a random one when the level is past the list).
  void InitLevel();
  /// The shell's "GameScene": the level the player last played ("PlayedLastlevel", the first
  /// level when none) through the loading scene.
  void StartLevel();
};

}  // namespace game
