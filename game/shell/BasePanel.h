#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectBox.h"

namespace game {

/// Base of every shell panel: the pop-in when shown, the fade-out when hidden, the button
/// pop-in on the first frame and the safe-area inset of the form from the host's channel reply.
/// Derive as `class MainPanel : public th::Behaviour<MainPanel, BasePanel>`.
class BasePanel : public th::Component {
public:
  static constexpr float kPopInFade = 0.3f;
  static constexpr float kPopInOvershoot = 1.5f, kPopInOvershootTime = 0.1f;
  static constexpr float kPopInUndershoot = 0.8f, kPopInUndershootTime = 0.12f;
  static constexpr float kPopInSettleTime = 0.1f;
  /// Canvas units the form drops by while it fades out.
  static constexpr float kFadeOutDrop = -1100.0f;
  static constexpr float kFadeOutDropTime = 0.5f;
  static constexpr float kFadeOutShrinkTime = 0.3f;
  static constexpr float kFadeOutFade = 0.5f;

  // Scene settings.
  bool OpenButtnAnime = false;
  /// Seconds of each button's pop-in.
  float fadeTime = 1.0f;
  th::Ref<th::RectBox> rectTransform;
  /// The dialog box that is animated and inset.
  th::Ref<th::RectBox> formTransForm;
  bool IsPortrait = false;
  std::vector<th::Ref<th::GameObject>> buttons;

  // State.
  th::Ref<th::CanvasGroup> canvasGroup;
  th::Ref<th::CanvasGroup> panelCanvasGroup;
  /// Last inset applied in portrait / landscape, pixels.
  int hight = 0;
  int width = 0;
  std::function<void()> hideCellBack;

  /// Finds (or adds) both transparency groups and asks the host for the safe-area inset.
  void awake() override;
  /// The first frame: Init(), then the button pop-in.
  void start() override;

  /// Wires the panel's buttons and fills its texts, once, on its first frame.
  virtual void Init() = 0;
  /// Makes the panel visible with the pop-in.
  virtual void ShowPanel();
  /// Starts the fade-out; `cellBack` runs when it ends.
  virtual void HidePanel(std::function<void()> cellBack);

  /// Groups to 0 then 1 over 0.3 s and the form's overshooting scale, on real time.
  void PanelFadeIn();
  /// The form drops and shrinks on real time; the final fades follow game time and end in
  /// deactivating the panel and running hideCellBack.
  void PanelFadeOut();
  /// Every listed button grows from 0 to 1 over fadeTime (bounce, real time) when OpenButtnAnime.
  void ButtonsAnime();

protected:
  th::TweenSystem& tweens() const;
};

}  // namespace game
