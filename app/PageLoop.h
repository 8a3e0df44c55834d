#pragma once
#include <memory>

#include "app/Options.h"

namespace th {
class InputRecorder;
class Window;
class World;
}  // namespace th

namespace app {

/// Hands the world and its window to the browser's animation frames and returns at once: the
/// game runs on in the page after main() ends. Once the run is over (the frames asked for, the
/// autopilot's stage) the loop stops and the world quits, and its last status stays readable.
void runInPage(std::unique_ptr<th::World> world, std::unique_ptr<th::Window> window, const Options& options,
               th::InputRecorder* replay);

}  // namespace app

/// For the page's script. The JSON of app::statusJson, valid until the next call.
extern "C" const char* th_status();
/// The page was hidden (1) or shown again (0): the world hears the application pause any host
/// reports, and no frame runs until the page shows again.
extern "C" void th_set_paused(int paused);
