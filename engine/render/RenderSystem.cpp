/*
 * Runs the rendering half of a frame: it picks a camera, culls the registered renderers against
 * its frustum and sorts the visible ones by kind into a single FrameView, which the attached
 * device then draws. The view and the renderer list are members reused from frame to frame, so
 * what a frame recorded stays readable until the next render. Each renderer's visible flag holds
 * last frame's answer, which is how a change is noticed and told to the components of its object.
 * Culling and these calls happen with or without a device.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "engine/render/detail/RendererRegistry.h"

namespace th {
namespace {
// Measured on the demo stage at 1280 x 720 with Mesa's llvmpipe on two threads: the highest
// level at 0.75 keeps 30 fps there, and each lower level draws fewer pixels still.
constexpr std::array<float, 4> kQualityScales{0.5f, 0.6f, 0.7f, 0.75f};

// Checks each component just before its call, so one that an earlier callback in the same loop
// disabled is skipped.
void tellComponents(Renderer& renderer, void (Component::*call)(), const char* what) {
  for (const auto& c : renderer.gameObject().components())
    if (c->alive() && c->isActiveAndEnabled()) renderer.world().guarded(*c, what, [&] { ((*c).*call)(); });
}
}  // namespace

float renderScaleForQuality(int qualityLevel) {
  // Levels outside the table take the nearest end: -1 gives 0.5 and 9 gives 0.75.
  return kQualityScales[static_cast<size_t>(std::clamp(qualityLevel, 0, static_cast<int>(kQualityScales.size()) - 1))];
}

Camera* RenderSystem::mainCamera(World& world) const {
  Camera* first = nullptr;
  for (Camera* camera : world.findObjectsOfType<Camera>()) {
    if (!camera->isActiveAndEnabled()) continue;
    // The tag wins wherever it comes in the list, so the first enabled camera is only remembered
    // until the search ends.
    if (camera->gameObject().compareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

void RenderSystem::animate(World& world) {
  for (Animator* animator : world.findObjectsOfType<Animator>())
    if (animator->isActiveAndEnabled()) world.guarded(*animator, "solve", [&] { animator->solve(); });
}

void RenderSystem::render(World& world) {
  // Emptied, not replaced, so the lists keep their room from frame to frame.
  view_.camera = nullptr;
  // A pointer, so the view follows later edits to the settings.
  view_.settings = &settings_;
  view_.meshes.clear();
  view_.terrains.clear();
  view_.lines.clear();
  view_.particles.clear();
  view_.texts.clear();
  view_.figures.clear();
  Camera* camera = mainCamera(world);
  if (!camera) {
    // No eye this frame: everything that was seen becomes unseen.
    seen_ = detail::RendererRegistry::of(world).renderers();
    for (Renderer* r : seen_)
      if (r->visible_ && r->isActiveAndEnabled()) {
        // Cleared before the callbacks, so they already read isVisible() as false.
        r->visible_ = false;
        tellComponents(*r, &Component::onBecameInvisible, "onBecameInvisible");
      }
    // The device still gets its frame, with a null camera and empty lists.
    if (device_) device_->drawFrame(world, view_);
    return;
  }
  // Set before culling so the frustum can match the output's shape: 1280 x 720 gives about 1.78.
  // The height test keeps a zero-height output out of the division.
  if (device_ && device_->height() > 0)
    camera->setAspect(static_cast<float>(device_->width()) / static_cast<float>(device_->height()));
  cull(world, *camera);
  view_.camera = camera;
  // Only the first light found is looked at. When it is absent or disabled, the default direction
  // and plain white stand in.
  if (auto* sun = world.findObjectOfType<Light>(); sun && sun->isActiveAndEnabled()) {
    view_.sunDirection = sun->direction();
    view_.sunColor = sun->color() * sun->intensity();
  } else {
    view_.sunDirection = settings_.defaultSunDirection.normalized();
    view_.sunColor = Color::white();
  }
  // Animators are not culled: every enabled one is listed, in view or not.
  for (Animator* a : world.findObjectsOfType<Animator>())
    if (a->isActiveAndEnabled()) view_.figures.push_back(a);
  if (device_) device_->drawFrame(world, view_);
}

void RenderSystem::cull(World& world, Camera& camera) {
  const Frustum frustum = camera.frustum();
  // A copy: the visibility calls may enable, disable or destroy renderers.
  seen_ = detail::RendererRegistry::of(world).renderers();
  for (Renderer* r : seen_) {
    if (!r->isActiveAndEnabled()) continue;
    const bool seen = frustum.intersects(r->worldBounds());
    if (seen != r->visible_) {
      r->visible_ = seen;
      tellComponents(*r, seen ? &Component::onBecameVisible : &Component::onBecameInvisible,
                     seen ? "onBecameVisible" : "onBecameInvisible");
    }
    // A renderer out of view has had its change call by now, but gets no onWillRenderObject and
    // joins no list.
    if (!seen) continue;
    tellComponents(*r, &Component::onWillRenderObject, "onWillRenderObject");
    // A renderer of none of these kinds is still culled and told, but reaches no list.
    if (auto* m = dynamic_cast<MeshRenderer*>(r)) view_.meshes.push_back(m);
    else if (auto* t = dynamic_cast<Terrain*>(r)) view_.terrains.push_back(t);
    else if (auto* l = dynamic_cast<LineRenderer*>(r)) view_.lines.push_back(l);
    else if (auto* p = dynamic_cast<ParticleEmitter*>(r)) view_.particles.push_back(p);
    else if (auto* x = dynamic_cast<TextMesh*>(r)) view_.texts.push_back(x);
  }
}

}  // namespace th
