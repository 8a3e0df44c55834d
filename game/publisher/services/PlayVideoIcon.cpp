/*
 * Shows or hides the first child of each enabled instance through a world event, so callers need
 * no reference to the icon.
 */
#include "game/publisher/services/PlayVideoIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void PlayVideoIcon::ShowVideoIcon(th::World& world, bool show) { world.events().raise(kShowVideoIcon, show ? 1 : 0); }

void PlayVideoIcon::onEnable() {
  th::Ref<PlayVideoIcon> self(*this);
  subscription_ = world().events().subscribe(kShowVideoIcon, *this, [self](const th::MessageArg& arg) {
    if (self) self->showIcon(arg.toInt() != 0);
  });
}

void PlayVideoIcon::onDisable() {
  world().events().unsubscribe(subscription_);
  // Zero stands for no subscription; the next onEnable makes a new one.
  subscription_ = 0;
}

void PlayVideoIcon::showIcon(bool show) {
  const auto& children = transform().children();
  if (!children.empty()) children.front()->gameObject().setActive(show);
}

}  // namespace game
