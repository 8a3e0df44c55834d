#pragma once
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector3.h"
#include "game/shell/BasePanel.h"
#include "game/shell/TurnPanel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace game {

/// Shared rules of the two lucky-bag games.
namespace luckybag {
inline constexpr int kMinTaps = 3, kMaxTaps = 7;
/// Real seconds before the close button grows in.
inline constexpr int kCloseDelay = 5;
/// Prizes by index; index 6 is never drawn.
inline constexpr std::array<Prize, 7> kPrizes{{{1, 100}, {2, 1}, {1, 200}, {2, 2}, {1, 300}, {2, 3}, {1, 400}}};
inline constexpr int kDrawnPrizes = 6;
/// Grants a random prize and announces it; the notice refreshes the main panel when closed.
void GetReward(th::World& world);
/// The bag's entrance: the first child grows in, then swings for ever (real time).
void growAndSwing(th::World& world, th::GameObject& bag);
/// Shows `closeBtn` at scale 0 and grows it in after the close delay (real time).
th::Sequence closeButtonLater(th::World& world, th::Ref<th::Button> closeBtn, float fadeTime);
}  // namespace luckybag

/// The lucky bag: tap fast enough to fill the bar (it drains 1 per second), then a video pays a
/// random prize. Pauses the game while open.
class FDPanel : public th::Behaviour<FDPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "FDPanel";
  static constexpr std::string_view kSceneTag = "FD";
  static constexpr int kVariants = 4;
  /// Taps lost per decay step, and the step in real seconds.
  static constexpr float kDecay = 0.1f;
  static constexpr double kDecayStep = 0.1;

  std::vector<th::Ref<th::GameObject>> FdTypeObj;
  th::Ref<th::Button> closeBtn, openBtn;
  th::Ref<th::Text> fdBtnText, fdContext;
  th::Ref<th::Slider> fdSlider;
  float btnNum = 0;
  int btnMax = 5;
  int closeBtnTime = luckybag::kCloseDelay;
  int fdIndex = 0;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// One tap.
  void onBtn();

private:
  th::Sequence decay();
  void showBar();
};

/// The bags falling on the rain page; a tapped bag counts for the registered FDYPanel.
class RainAnime : public th::Behaviour<RainAnime> {
public:
  static constexpr std::string_view kBagTemplate = "UI/Btn/FDBtn";
  static constexpr float kMinSize = 0.8f, kMaxSize = 1.2f;

  std::vector<th::Ref<th::GameObject>> downPostions, italicPostions;
  th::Ref<th::Text> timeText;
  /// Seconds of a bag's fall, drawn between these.
  float minDownSpeed = 1.0f, maxDownSpeed = 4.0f;
  /// Real seconds between bags.
  float createSpeed = 0.4f;
  /// Seconds of rain left.
  int time = 20;
  int index = 0;
  th::Vector3 DownLine;
  /// Canvas units a bag falls.
  float DidLine = 1400.0f;
  bool DownType = false;
  std::vector<th::Ref<th::GameObject>> buttons;

  /// Starts the rain and its countdown.
  void onEnable() override;
  void destroyBags();

private:
  th::Sequence rain();
  th::Sequence countdown();
  void makeBag();
};

/// The lucky-bag rain: catch enough falling bags before the time runs out, then a video pays a
/// random prize. Pauses the game while open.
class FDYPanel : public th::Behaviour<FDYPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "FDYPanel";
  static constexpr std::string_view kSceneTag = "FDY";

  th::Ref<RainAnime> rainAnime;
  th::Ref<th::GameObject> fdItem;
  th::Ref<th::Button> closeBtn, openBtn;
  th::Ref<th::GameObject> OpenForm, FDYForm;
  int btnNum = 0;
  int btnMax = 5;
  int closeBtnTime = luckybag::kCloseDelay;
  /// Bags caught of those needed ("2 / 5"), so the player sees how far the catch has come.
  th::Ref<th::Text> caughtText;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// A bag was caught.
  void OnBtnClick();

private:
  void showCaught();
};

}  // namespace game
