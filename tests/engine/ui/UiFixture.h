#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"

namespace th {

/// A world with an event system on a 1280 x 720 screen and helpers that build canvases and boxes.
class UiTest : public ::testing::Test {
public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  /// Screen pixels of a point given from the screen centre.
  static Vector2 centre(Vector2 offset = {}) { return Vector2{kWidth / 2.0f, kHeight / 2.0f} + offset; }

protected:

  UiTest() : events(world.addSystem<EventSystem>(world)) {
    events.setScreen(ScreenInfo::full(kWidth, kHeight));
  }

  Canvas& makeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& object = world.createObject(name);
    auto& canvas = object.addComponent<Canvas>();
    canvas.setSortingOrder(sortingOrder);
    return canvas;
  }

  /// A box of `size` at `position` (canvas units from the parent's centre).
  RectBox& makeBox(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    GameObject& object = world.createObject(name, &parent);
    auto& box = object.addComponent<RectBox>();
    box.setSizeDelta(size);
    box.setAnchoredPosition(position);
    return box;
  }

  /// A box with an Image that receives pointers.
  Image& makeImage(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    RectBox& box = makeBox(name, parent, position, size);
    return box.gameObject().addComponent<Image>();
  }

  void down(Vector2 at, int id = 0) { events.processPointer({id, PointerPhase::Down, at, {}}); }
  void move(Vector2 at, Vector2 delta, int id = 0) { events.processPointer({id, PointerPhase::Move, at, delta}); }
  void up(Vector2 at, int id = 0) { events.processPointer({id, PointerPhase::Up, at, {}}); }
  void tap(Vector2 at) {
    down(at);
    up(at);
  }

  World world;
  EventSystem& events;
};

}  // namespace th
