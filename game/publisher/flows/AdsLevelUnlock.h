#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// The stage select's lock overlay: stage button n stays covered until "AdsUnlock" + n is 1,
/// which a completed rewarded video on its lock writes; the overlay's own page arrows.
class AdsLevelUnlock : public th::Behaviour<AdsLevelUnlock> {
public:
  static constexpr int kPages = 4;
  static constexpr int kStageButtons = 25;

  std::vector<th::Ref<th::GameObject>> Level;
  int Levelnumber = 0;
  std::string numberStr = "0";
  int numberInt = 0;
  /// Lock of stage button n at index n; its parent is the stage button, named n.
  std::vector<th::Ref<th::GameObject>> AdButton;
  /// The same locks in the stage select's list view, hidden together with AdButton.
  std::vector<th::Ref<th::GameObject>> ListLocks;

  /// Stage 0 is always open.
  void start() override;
  void left();
  void right();
  /// A lock was pressed: its parent's name is the stage number; a video unlocks it. A parent
  /// name that is not a number is logged and asks for nothing.
  void AdsUnlock();
  /// Unlocks stage `number` after a video (what AdsUnlock does once it knows the number).
  void unlockByVideo(int number);
  void UIRefrsh();
  void levelPanel();

private:
  void turnTo(int page);
};

}  // namespace game
