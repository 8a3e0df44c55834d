#pragma once
#include <vector>

#include "engine/core/System.h"

namespace th {
class Renderer;
class World;
}  // namespace th

namespace th::detail {

/// Per-world list of the renderers that are active and enabled. The renderers keep it from their
/// lifecycle calls, so the render pass needs no world-wide search and no cast per component.
class RendererRegistry final : public System {
public:
  /// The world's registry, added on first use.
  static RendererRegistry& of(World& world);

  void add(Renderer& renderer) { renderers_.push_back(&renderer); }
  void remove(Renderer& renderer);
  /// In the order they became active and enabled.
  const std::vector<Renderer*>& renderers() const { return renderers_; }

private:
  std::vector<Renderer*> renderers_;
};

}  // namespace th::detail
