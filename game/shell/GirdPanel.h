#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/BasePanel.h"
#include "game/shell/TurnPanel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

/// A cell of the nine-box draw: its cover hides while opened.
class GirdItem : public th::Behaviour<GirdItem> {
public:
  int id = 0;
  /// 0 closed, 1 opened.
  int state = 0;
  th::Ref<th::GameObject> box;
  void UpdateState(int s);
};

/// The prize picture under a cell.
class GirdImg : public th::Behaviour<GirdImg> {
public:
  static constexpr float kGrowSeconds = 1.0f;
  int id = 0;
  int type = 1;
  int state = 0;
  th::Ref<th::Image> reward;
  /// `sprites`: [0] coins, [1] stamina. An opened cell's picture grows in.
  void InitItem(const std::vector<std::string>& sprites);
  /// Grows the picture to full size over 1 s of real time.
  void Reveal();
};

/// The nine-box draw: two free draws per opening while the video button is hidden, then
/// video draws until all nine cells ("GirdBox" + n) are opened.
class GirdPanel : public th::Behaviour<GirdPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "GirdPanel";
  static constexpr int kCells = 9;
  /// With at most this many cells closed, only the video button is offered.
  static constexpr int kFreeWhileClosed = 7;
  static constexpr std::array<Prize, kCells> kPrizes{{
      {1, 100}, {2, 1}, {1, 200}, {2, 2}, {1, 300}, {2, 3}, {1, 400}, {2, 4}, {1, 2000}}};

  th::Ref<th::Button> closeBtn, openBtn, freeBtn;
  std::vector<th::Ref<GirdItem>> Items;
  std::vector<th::Ref<GirdImg>> imgs;
  std::vector<std::string> sprites;
  std::vector<int> dwIds{0, 1, 2, 3, 4, 5, 6, 7, 8};
  int drawCount = 0;
  int drawLimitCount = 2;

  void Init() override;
  void ShowPanel() override;
  /// The free draw.
  void DrawBox();
  /// The video draw.
  void AdDrawBox();
  /// Opens cell n: prize, stored, announced, uncovered.
  void OnDraw(int n);
  /// Cell type: even cells pay coins, odd ones stamina.
  static int cellType(int id) { return id % 2 == 0 ? 1 : 2; }

private:
  void drawRandom();
  void offerVideo();
};

}  // namespace game
