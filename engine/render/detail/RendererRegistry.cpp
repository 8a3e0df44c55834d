/*
 * Fetches a world's registry and takes renderers off its list; the rest keep their order, and
 * removing one that isn't listed does nothing.
 */
#include "engine/render/detail/RendererRegistry.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace th::detail {

RendererRegistry& RendererRegistry::of(World& world) { return singletonSystem<RendererRegistry>(world); }

void RendererRegistry::remove(Renderer& renderer) {
  const auto it = std::find(renderers_.begin(), renderers_.end(), &renderer);
  if (it != renderers_.end()) renderers_.erase(it);
}

}  // namespace th::detail
