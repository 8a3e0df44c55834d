#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/ScrollRect.h"

namespace game {

/// The policy text in the game's own scrolling view, fetched from the host.
class JPPDetails : public th::Behaviour<JPPDetails> {
 public:
  /// The host's answer that keeps the text shown before.
  static constexpr std::string_view kNoText = "-1";

  th::Ref<th::Text> contetText;
  th::Ref<th::GameObject> View;
  th::Ref<th::ScrollRect> scrollView;

  /// Asks the host for the text ("YinSiZhengCeVal"); the answer opens the view at its top.
  void show();
  void hide();

 private:
  void showText(const std::string& text);
};

}  // namespace game
