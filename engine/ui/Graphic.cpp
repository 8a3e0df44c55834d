#include "engine/ui/Graphic.h"

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/detail/UiRegistry.h"

namespace th {

void Graphic::onEnable() { detail::UiRegistry::of(world()).enableGraphic(*this); }

void Graphic::onDisable() { detail::UiRegistry::of(world()).disableGraphic(*this); }

void Image::setFillAmount(float amount) { fillAmount_ = mathf::clamp01(amount); }

}  // namespace th
