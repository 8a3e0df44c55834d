/*
 * Tweens button transforms on unscaled time, so the motion goes on while a panel holds the time
 * scale at 0. start() records the resting scale that later tweens are computed from, so repeated
 * presses do not compound.
 */
#include "game/shell/ButtonAnime.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace game {

void ButtonAnime::start() { BaseScale = transform().localScale(); }

void ButtonAnime::grow() {
  auto& tweens = world().system<th::TweenSystem>();
  // Ends a running settle first, so two tweens do not fight over one scale.
  tweens.kill(transform());
  tweens.scale(transform(), BaseScale * Rate, btnTime).setEase(th::Ease::OutBounce).setUpdate(th::UpdateMode::Unscaled);
}

void ButtonAnime::settle() {
  auto& tweens = world().system<th::TweenSystem>();
  tweens.kill(transform());
  tweens.scale(transform(), BaseScale, btnTime).setEase(th::Ease::OutBounce).setUpdate(th::UpdateMode::Unscaled);
}

void AdBtnAnime::start() {
  world()
      .system<th::TweenSystem>()
      .rotateLocal(transform(), {0, 0, kSwingDegrees}, fadeTime)
      .setEase(th::Ease::Linear)
      .setLoops(-1, th::LoopType::Yoyo)
      .setUpdate(th::UpdateMode::Unscaled);
}

}  // namespace game
