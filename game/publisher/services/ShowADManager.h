#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/ADList.h"

namespace game {

/// Hangs one more listener on every button and toggle of the loaded scenes after each scene
/// load, and turns a use of one into the guarded ad call its name's list asks for.
class ShowADManager : public th::Behaviour<ShowADManager> {
 public:
  static constexpr float kRetrySeconds = 0.5f;

  std::vector<th::Ref<th::Button>> _allButton;
  std::vector<th::Ref<th::Toggle>> _allToggle;
  /// Handle of the scene last scanned; 0 before the first.
  int _thisScene = 0;
  /// The asset, loaded on the first frame.
  std::optional<ADList> _ADList;

  void awake() override;
  void start() override;

  /// The world's live instance, or null.
  static ShowADManager* ShowADOnAnyWhereInstance(const th::World& world);
  /// Makes the ad call the first list holding `btn_name` asks for.
  static void ClickEvent(th::World& world, const std::string& btn_name);
  /// Logs `info` unless the asset switches the log off.
  static void ShowClickTipe(th::World& world, const std::string& info);

  void isNewScene();
  void CreateListener();
  /// Removes every listener of the collected buttons and toggles, the game's own included.
  void CleanAllBtnListener();

 private:
  th::SequenceId retry_ = 0;
};

}  // namespace game
