#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/detail/UiRegistry.h"

namespace th {
namespace {

/// Calls f on each enabled group from `object` upwards until one ignores its parents.
template <class F>
void forEachGroup(const GameObject& object, F&& f) {
  const auto* registry = detail::UiRegistry::find(object.world());
  if (!registry) return;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (!registry->hasEnabledGroup(t->gameObject())) continue;
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->alive() || !g->enabled()) continue;
      f(*g);
      stop |= g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) { alpha_ = mathf::clamp01(alpha); }

void CanvasGroup::onEnable() { detail::UiRegistry::of(world()).enableGroup(*this); }

void CanvasGroup::onDisable() { detail::UiRegistry::of(world()).disableGroup(*this); }

float groupAlpha(const GameObject& object) {
  float alpha = 1;
  forEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

bool groupsAllowInteraction(const GameObject& object) {
  bool allow = true;
  forEachGroup(object, [&](const CanvasGroup& g) { allow &= g.interactable; });
  return allow;
}

bool groupsBlockRaycasts(const GameObject& object) {
  bool block = true;
  forEachGroup(object, [&](const CanvasGroup& g) { block &= g.blocksRaycasts; });
  return block;
}

}  // namespace th
