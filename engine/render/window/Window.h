#pragma once
#include <memory>
#include <set>
#include <string>

struct SDL_Window;

namespace th {

class Input;
class Log;

/// Turns gamepad sticks and triggers into the Input system's steer, gas and brake axes and,
/// for code that reads keys, holds the desktop keys they stand for ("a"/"d" steering, "w" gas,
/// "s" brake) while an axis is pushed past half way.
class PadMapping {
public:
  static constexpr float kStickDeadZone = 0.15f;
  static constexpr float kKeyThreshold = 0.5f;

  /// One reading of SDL game-controller axis `sdlAxis` (raw -32768..32767).
  void axis(int sdlAxis, int raw, Input& input);

private:
  void holdKey(const char* key, bool held, Input& input);
  std::set<std::string> held_;
};

/// Settings of the game window.
struct WindowDef {
  std::string title = "Timberhaul";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  /// Swap on the display's refresh; off for benchmarks.
  bool vsync = true;
  /// Never shown (benchmarks and screenshot tests still draw into it).
  bool hidden = false;
};

/// An SDL2 window with an OpenGL 3.3 core context (GLEW loaded). It turns SDL events into
/// the Input system's keys, pointers (mouse and real multi-touch), back key and tilt.
class Window {
public:
  /// Null (and a logged error) when no display or no GL 3.3 context is available.
  static std::unique_ptr<Window> open(const WindowDef& def, Log& log);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Feeds this frame's events to `input` (may be null); false once the player closed the window.
  bool pollEvents(Input* input);
  /// Shows the drawn frame.
  void swap();
  /// Drawable size in pixels.
  int width() const;
  int height() const;
  /// Seconds since the previous call (the clock's frame time).
  float frameSeconds();
  /// True when F3 was pressed since the last call (the frame-time overlay toggle).
  bool takeOverlayToggle();

private:
  Window(SDL_Window* window, void* context);
  SDL_Window* window_;
  void* context_;
  unsigned long long lastTicks_ = 0;
  bool overlayToggle_ = false;
  bool mouseDown_ = false;
  PadMapping pad_;
};

/// Names SDL keys the way the Input system names them ("w", "up", "escape", "left shift").
std::string inputKeyName(int sdlKeycode);

}  // namespace th
