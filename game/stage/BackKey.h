#pragma once
#include "engine/core/Component.h"

namespace game {

/// The back key (Escape, the pad's B): closes the top-most panel or dialog, the way its own close
/// button would; with nothing open it asks to quit in the menu and opens the pause menu in a
/// stage. One lives for the whole run.
class BackKey : public th::Behaviour<BackKey> {
public:
  void awake() override;
  void update() override;
  /// One press of the back key.
  void Back();

private:
  bool closePublisherPanel();
  /// The menu's cross-promotion card, which lies over the shell's panels.
  bool closePromotion();
  bool closeShellPanel();
  bool closeMenuOverlay();
  bool backInStage();
};

}  // namespace game
