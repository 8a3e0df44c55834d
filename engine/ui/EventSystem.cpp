#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/detail/UiWalk.h"

namespace th {
namespace {

using Kind = PointerHandler::Kind;

bool handles(Component& c, Kind kind) {
  auto* handler = dynamic_cast<PointerHandler*>(&c);
  return handler && c.alive() && c.isActiveAndEnabled() && (handler->handledPointerEvents() & kind);
}

/// The nearest object from `from` upwards with a handler for `kind`.
GameObject* handlerObject(GameObject* from, Kind kind) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (handles(*c, kind)) return &t->gameObject();
  return nullptr;
}

/// Runs `call` on every handler of `kind` on `object`, each guarded at its component.
template <class F>
void send(World& world, GameObject* object, Kind kind, const char* what, F&& call) {
  if (!object || !object->alive()) return;
  std::vector<Component*> targets;
  for (const auto& c : object->components())
    if (handles(*c, kind)) targets.push_back(c.get());
  for (Component* c : targets)
    if (c->alive()) world.guarded(*c, what, [&] { call(*dynamic_cast<PointerHandler*>(c)); });
}

}  // namespace

ScreenInfo EventSystem::screen() const {
  if (const auto* platform = world_.findSystem<Platform>())
    return {platform->screenWidth(), platform->screenHeight(), platform->safeArea()};
  return screen_;
}

void EventSystem::layout() {
  for (Canvas* canvas : detail::drawingCanvases(world_)) canvas->layout();
}

GameObject* EventSystem::raycast(Vector2 point) {
  const auto canvases = detail::drawingCanvases(world_);
  for (Canvas* canvas : canvases) canvas->layout();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const auto graphics = detail::canvasGraphics(**c);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic& graphic = **g;
      if (!graphic.raycastTarget) continue;
      GameObject& object = graphic.gameObject();
      const auto* box = object.getComponent<RectBox>();
      if (box && groupsBlockRaycasts(object) && box->containsLaidOutPoint(point)) return &object;
    }
  }
  return nullptr;
}

bool EventSystem::isPointerOverUi(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.over;
}

void EventSystem::sampleInput(World& world) {
  if (auto* input = world.findSystem<Input>(); input && !input->capturedByOverlay())
    for (const PointerEvent& event : input->pointerEvents()) processPointer(event);
}

void EventSystem::processPointer(const PointerEvent& event) {
  GameObject* hit = raycast(event.position);
  PointerState& state = pointers_[event.id];
  PointerEventData data;
  data.pointerId = event.id;
  data.position = event.position;
  data.delta = event.delta;
  data.hovered = hit;
  switch (event.phase) {
    case PointerPhase::Down:
      hover(state, data, hit);
      pointerDown(state, data, hit);
      break;
    case PointerPhase::Move:
      hover(state, data, hit);
      pointerMove(state, data);
      break;
    case PointerPhase::Up:
      pointerUp(state, data, hit);
      // A finger that lifts leaves whatever it was over.
      hover(state, data, nullptr);
      pointers_.erase(event.id);
      refreshPressed();
      break;
  }
}

void EventSystem::hover(PointerState& state, PointerEventData& data, GameObject* hit) {
  state.over = hit != nullptr;
  GameObject* target = handlerObject(hit, PointerHandler::kEnter);
  GameObject* previous = state.hovered.get();
  if (target == previous) return;
  state.hovered = target;
  send(world_, previous, PointerHandler::kExit, "onPointerExit",
       [&](PointerHandler& h) { h.onPointerExit(data); });
  send(world_, target, PointerHandler::kEnter, "onPointerEnter",
       [&](PointerHandler& h) { h.onPointerEnter(data); });
}

void EventSystem::pointerDown(PointerState& state, PointerEventData& data, GameObject* hit) {
  state.down = true;
  state.dragging = false;
  state.pressPosition = data.position;
  data.pressPosition = data.position;
  GameObject* down = handlerObject(hit, PointerHandler::kDown);
  GameObject* click = handlerObject(hit, PointerHandler::kClick);
  state.press = down ? down : click;
  state.click = click;
  state.drag = handlerObject(hit, PointerHandler::kDrag);
  state.order = ++pressCount_;
  data.pressed = state.press;
  lastPressed_ = state.press;
  if (state.press) selected_ = state.press;
  send(world_, down, PointerHandler::kDown, "onPointerDown",
       [&](PointerHandler& h) { h.onPointerDown(data); });
}

void EventSystem::pointerMove(PointerState& state, PointerEventData& data) {
  if (!state.down) return;
  data.pressPosition = state.pressPosition;
  data.pressed = state.press;
  GameObject* drag = state.drag.get();
  if (!drag) return;
  if (!state.dragging && Vector2::distance(data.position, state.pressPosition) >= kDragThreshold) {
    state.dragging = true;
    // A drag taken by another object (a scroll view around a button) cancels the press.
    if (state.press.get() != drag) {
      send(world_, state.press.get(), PointerHandler::kUp, "onPointerUp",
           [&](PointerHandler& h) { h.onPointerUp(data); });
      state.press.reset();
      state.click.reset();
      data.pressed.reset();
      refreshPressed();
    }
    data.dragging = true;
    send(world_, drag, PointerHandler::kDrag, "onBeginDrag",
         [&](PointerHandler& h) { h.onBeginDrag(data); });
  }
  if (state.dragging) {
    data.dragging = true;
    send(world_, drag, PointerHandler::kDrag, "onDrag", [&](PointerHandler& h) { h.onDrag(data); });
  }
}

void EventSystem::pointerUp(PointerState& state, PointerEventData& data, GameObject* hit) {
  if (!state.down) return;
  data.pressPosition = state.pressPosition;
  data.pressed = state.press;
  data.dragging = state.dragging;
  send(world_, state.press.get(), PointerHandler::kUp, "onPointerUp",
       [&](PointerHandler& h) { h.onPointerUp(data); });
  GameObject* click = state.click.get();
  if (click && handlerObject(hit, PointerHandler::kClick) == click)
    send(world_, click, PointerHandler::kClick, "onPointerClick",
         [&](PointerHandler& h) { h.onPointerClick(data); });
  if (state.dragging)
    send(world_, state.drag.get(), PointerHandler::kDrag, "onEndDrag",
         [&](PointerHandler& h) { h.onEndDrag(data); });
  state.down = false;
}

void EventSystem::refreshPressed() {
  const PointerState* latest = nullptr;
  for (const auto& [id, state] : pointers_)
    if (state.down && state.press && (!latest || state.order > latest->order)) latest = &state;
  lastPressed_ = latest ? latest->press : Ref<GameObject>();
}

}  // namespace th
