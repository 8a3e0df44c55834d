#pragma once
#include "engine/core/Component.h"

namespace game {

/// The scene after the last stage: time runs, the shell's home screen stays away, and its one
/// button goes back to the menu through the loading scene.
class EndingScene : public th::Behaviour<EndingScene> {
public:
  static constexpr const char* kObjectName = "EndingScene";

  void start() override;
  /// The home-screen ad moment, "LoadLevel" = 1 and the scene "Loading" (which opens the menu).
  void ReturnToMenu();
};

}  // namespace game
