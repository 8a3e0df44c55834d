/*
 * Animates a panel in and out and keeps the transparency groups this needs. awake finds the groups
 * that the fades later use, and start runs Init before the buttons pop in. Showing activates the
 * panel and then animates it; hiding animates first, then deactivates it and runs the stored
 * callback. Form movement runs on real time, but the closing fades run on game time.
 */
#include "game/shell/BasePanel.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectBox.h"
#include "game/publisher/services/AdaptScreen.h"
#include "game/shell/BKMusic.h"

namespace game {

namespace {
th::CanvasGroup& groupOn(th::GameObject& object) {
  if (auto* group = object.getComponent<th::CanvasGroup>()) return *group;
  return object.addComponent<th::CanvasGroup>();
}
}  // namespace

void BasePanel::awake() {
  panelCanvasGroup = groupOn(gameObject());
  const auto& children = transform().children();
  // Without children both references name the same group.
  canvasGroup = children.empty() ? panelCanvasGroup : th::Ref<th::CanvasGroup>(groupOn(children.front()->gameObject()));
  const th::Ref<BasePanel> self(this);
  requestSafeInset(world(), formTransForm, IsPortrait, [self](int inset) {
    if (!self) return;
    (self->IsPortrait ? self->hight : self->width) = inset;
  });
}

void BasePanel::start() {
  // Init runs first, so buttons it adds to the list take part in the pop-in.
  Init();
  ButtonsAnime();
}

void BasePanel::ShowPanel() { PanelFadeIn(); }

void BasePanel::HidePanel(std::function<void()> cellBack) {
  // Stored before the fade starts, since the fade's end takes it from this field.
  hideCellBack = std::move(cellBack);
  PanelFadeOut();
}

th::TweenSystem& BasePanel::tweens() const { return world().system<th::TweenSystem>(); }


void BasePanel::PanelFadeIn() {
  gameObject().setActive(true);
  auto& tw = tweens();
  // The form first: clearing its object's tweens would also end the fade of a group that sits on
  // the form itself (a panel whose first child is its form).
  if (th::RectBox* form = formTransForm.get()) {
    th::Transform& t = form->transform();
    tw.kill(t);
    t.setLocalPosition({0, 0, 0});
    // Scales to 1.5, then 0.8, then 1 in 0.1 + 0.12 + 0.1 = 0.32 s, just longer than the 0.3 s
    // fade. It begins at the current scale, which is 0 after a completed fade-out.
    tw.sequence()
        .append(tw.scale(t, kPopInOvershoot, kPopInOvershootTime))
        .append(tw.scale(t, kPopInUndershoot, kPopInUndershootTime))
        .append(tw.scale(t, 1.0f, kPopInSettleTime))
        .setUpdate(th::UpdateMode::Unscaled);
  }
  // If both entries are the same group, the second pass simply restarts its fade from 0.
  for (auto* group : {canvasGroup.get(), panelCanvasGroup.get()}) {
    if (!group) continue;
    tw.kill(*group);
    group->setAlpha(0);
    tw.fade(*group, 1, kPopInFade).setUpdate(th::UpdateMode::Unscaled);
  }
}

void BasePanel::PanelFadeOut() {
  auto& tw = tweens();
  if (canvasGroup) {
    tw.kill(*canvasGroup);
    canvasGroup->setAlpha(1);
  }
  if (panelCanvasGroup) tw.kill(*panelCanvasGroup);
  if (th::RectBox* form = formTransForm.get()) {
    th::Transform& t = form->transform();
    tw.kill(t);
    t.setLocalPosition({0, 0, 0});
    // An interrupted pop-in may have left the form at another scale, so the shrink starts from 1.
    t.setLocalScale({1, 1, 1});
    tw.moveLocalY(t, kFadeOutDrop, kFadeOutDropTime).setEase(th::Ease::OutQuint).setUpdate(th::UpdateMode::Unscaled);
    tw.scale(t, 0.0f, kFadeOutShrinkTime).setUpdate(th::UpdateMode::Unscaled);
  }
  const th::Ref<BasePanel> self(this);
  auto ended = [self] {
    if (!self) return;
    // The panel is deactivated before the callback, so a callback that shows it again is not
    // undone. Moving the callback out first lets it call HidePanel and store a new one while it
    // runs.
    self->gameObject().setActive(false);
    if (auto callback = std::move(self->hideCellBack)) callback();
  };
  // These fades follow game time on purpose: a paused game keeps the dialog until it resumes.
  auto sequence = tw.sequence();
  if (canvasGroup) sequence.append(tw.fade(*canvasGroup, 0, kFadeOutFade));
  if (panelCanvasGroup) sequence.join(tw.fade(*panelCanvasGroup, 0, kFadeOutFade));
  sequence.appendCallback(std::move(ended)).setLink(gameObject());
}

void BasePanel::ButtonsAnime() {
  if (!OpenButtnAnime || buttons.empty()) return;
  auto& tw = tweens();
  for (const auto& button : buttons) {
    if (!button) continue;
    th::Transform& t = button->transform();
    // Scale 0 is set at once, so the buttons do not appear at full size before the tween begins.
    t.setLocalScale({0, 0, 0});
    tw.scale(t, 1.0f, fadeTime).setEase(th::Ease::OutBounce).setUpdate(th::UpdateMode::Unscaled);
  }
}

}  // namespace game
