#include "app/PageLoop.h"

#include <emscripten.h>

#include <string>

#include "app/StatusReport.h"
#include "app/WindowLoop.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/window/Window.h"

namespace app {

namespace {

/// Everything the page's frames need; it lives as long as the page.
struct Page {
  std::unique_ptr<th::World> world;
  std::unique_ptr<th::Window> window;
  Options options;
  std::unique_ptr<WindowLoop> loop;
  /// Frozen when the run ends, so the last answer stays readable.
  std::string lastStatus = "{}";
};

Page* gPage = nullptr;

void pageFrame(void*) {
  Page& page = *gPage;
  if (!page.loop || page.loop->frame()) return;
  emscripten_cancel_main_loop();
  page.lastStatus = statusJson(*page.world);
  page.loop.reset();
  page.world->quit();
  page.world->log().info("The run is over; the page keeps its last picture");
}

}  // namespace

void runInPage(std::unique_ptr<th::World> world, std::unique_ptr<th::Window> window, const Options& options,
               th::InputRecorder* replay) {
  gPage = new Page{std::move(world), std::move(window), options, nullptr};
  gPage->loop = std::make_unique<WindowLoop>(*gPage->world, *gPage->window, gPage->options, replay);
  // Zero frames a second: the browser's own animation frames, as many as the display shows;
  // ?fps=N draws at most N, which is how the page is tried at other rates.
  emscripten_set_main_loop_arg(&pageFrame, nullptr, gPage->options.fpsGiven ? gPage->options.fps : 0, 0);
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* th_status() {
  static std::string answer;
  if (!app::gPage) return "{}";
  answer = app::gPage->loop ? app::statusJson(*app::gPage->world) : app::gPage->lastStatus;
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void th_set_paused(int paused) {
  if (!app::gPage || !app::gPage->loop) return;
  app::gPage->world->system<th::Platform>().setPaused(paused != 0);
  // A paused app draws nothing and its world stands still, as on a phone in the background.
  if (paused != 0)
    emscripten_pause_main_loop();
  else
    emscripten_resume_main_loop();
}
