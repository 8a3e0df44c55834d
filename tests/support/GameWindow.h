#pragma once
#include <memory>

#include "content/Content.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"
#include "game/story/Story.h"
#include "tests/support/TestWorld.h"

namespace th::testing {

/// The game's services and content in a real window drawn by the GL renderer, no scene open yet:
/// for the tools and benchmarks that picture or time what a player sees (run under Xvfb).
/// `gl` stays null when no window could be opened.
struct GameWindow {
  TestWorld tw{{.physics = true, .render = true, .textures = true}};
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> gl;

  GameWindow(int width, int height) {
    WindowDef def;
    def.width = width;
    def.height = height;
    def.vsync = false;
    window = Window::open(def, tw->log());
    if (!window) return;
    gl = std::make_unique<GlRenderer>(*window, tw->log());
    tw->system<RenderSystem>().setDevice(gl.get());
    game::addStorySystems(*tw);
    content::registerContent(*tw);
    tw->system<Platform>().setScreenSize(window->width(), window->height());
  }
};

}  // namespace th::testing
