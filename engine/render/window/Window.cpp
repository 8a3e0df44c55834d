/*
 * Opens an SDL window with an OpenGL context and feeds what SDL reports to the Input system.
 * open() does the setup step by step; when a required step fails it logs that, undoes what was
 * made and returns null, otherwise the Window owns the window and context. Each call of
 * pollEvents() empties SDL's queue: positions become drawable pixels counted from the bottom-left,
 * mouse and fingers become numbered pointers, and pad input is passed on as axes and key presses.
 * F3 is kept in a flag until takeOverlayToggle() reads it.
 */
#include "engine/render/window/Window.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace th {
namespace {

#ifdef __EMSCRIPTEN__
// The page's context is WebGL 2, that is OpenGL ES 3.0; its entry points need no loader.
constexpr int kGlMajor = 3, kGlMinor = 0, kGlProfile = SDL_GL_CONTEXT_PROFILE_ES;
#else
constexpr int kGlMajor = 3, kGlMinor = 3, kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE;
#endif
constexpr int kDepthBits = 24;
constexpr int kMousePointer = 0;
/// Finger ids are offset so they never collide with the mouse pointer.
constexpr int kFingerPointerBase = 1;
constexpr float kTiltPerArrow = 0.5f;
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr float kMaxFrameSeconds = 0.25f;
constexpr float kAxisRange = 32767.0f;

// Ctrl or Alt with the arrows tilts by 0.5 on an axis; opposite arrows cancel, and without the
// modifier the device lies flat again.
void setTiltFromArrows(Input& input) {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  const bool held = (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) != 0;
  float x = 0, z = 0;
  if (held) {
    x = (keys[SDL_SCANCODE_RIGHT] ? kTiltPerArrow : 0) - (keys[SDL_SCANCODE_LEFT] ? kTiltPerArrow : 0);
    z = (keys[SDL_SCANCODE_UP] ? kTiltPerArrow : 0) - (keys[SDL_SCANCODE_DOWN] ? kTiltPerArrow : 0);
  }
  // A device lying flat reads gravity as -1 g along its z axis.
  input.setTilt({x, z, -1});
}

}  // namespace

void PadMapping::axis(int sdlAxis, int raw, Input& input) {
  const float value = std::clamp(static_cast<float>(raw) / kAxisRange, -1.0f, 1.0f);
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: {
      // Rescaled past the dead zone so a small push still steers gently.
      const float past = std::max(0.0f, std::fabs(value) - kStickDeadZone) / (1 - kStickDeadZone);
      // past has lost its sign, and copysign() brings it back. Were the dead zone 0.2, a push of
      // 0.6 would give (0.6 - 0.2) / 0.8 = 0.5, and a full push still 1.
      const float steer = std::copysign(past, value);
      input.setAxis(kSteerAxis, steer);
      holdKey("a", steer < -kKeyThreshold, input);
      holdKey("d", steer > kKeyThreshold, input);
      break;
    }
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      input.setAxis(kGasAxis, std::max(0.0f, value));
      holdKey("w", value > kKeyThreshold, input);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      input.setAxis(kBrakeAxis, std::max(0.0f, value));
      holdKey("s", value > kKeyThreshold, input);
      break;
    default: break;
  }
}

// Called for each motion event, but held_ lets Input see only the changes: insert() succeeds once
// per press and erase() once per release.
void PadMapping::holdKey(const char* key, bool held, Input& input) {
  // Only keys the pad pressed are released by it, so a keyboard press is left alone.
  if (held && held_.insert(key).second) input.injectKeyDown(key);
  else if (!held && held_.erase(key) > 0) input.injectKeyUp(key);
}

// Gives SDL's names in lower case, such as "space" or "escape", which are also the names
// padButtonEvent() injects. The unsigned char keeps tolower() defined for bytes above 127.
std::string inputKeyName(int sdlKeycode) {
  std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

std::unique_ptr<Window> Window::open(const WindowDef& def, Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log.error(std::string("Window: no display: ") + SDL_GetError());
    return nullptr;
  }
  // Pads are optional, so the result is not checked.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // SDL uses these attributes when it creates the window and context, so they have to be set
  // before.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
  // High DPI lets the drawable have more pixels than the window has units; width() and height()
  // therefore ask for the drawable.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  int width = def.width, height = def.height;
#ifdef __EMSCRIPTEN__
  // In the page the window is the canvas, which the page's style stretches over the whole view.
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS && cssWidth >= 1 &&
      cssHeight >= 1) {
    width = static_cast<int>(cssWidth);
    height = static_cast<int>(cssHeight);
  }
#endif
  SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, flags);
  if (!window) {
    log.error(std::string("Window: cannot create the window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    log.error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
#ifndef __EMSCRIPTEN__
  // GLEW loads entry points from the current context, so this has to follow
  // SDL_GL_CreateContext(), which makes the new one current. The experimental flag has it fetch
  // those a core context does not advertise.
  glewExperimental = GL_TRUE;
  const GLenum glew = glewInit();
  // GLEW 2.1 reports "no GLX display" on EGL-only setups although the entry points load fine.
  if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
    log.error(std::string("Window: GLEW failed: ") + reinterpret_cast<const char*>(glewGetErrorString(glew)));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  glGetError();  // glewInit leaves a harmless GL_INVALID_ENUM on core contexts
#endif
  SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
  log.info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
           reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // SDL sends controller axis and button events only for pads that are open; ones plugged in later
  // are opened in pollEvents().
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  return std::unique_ptr<Window>(new Window(window, context));
}

// Takes over both handles. The clock starts here, so the first frameSeconds() counts from the
// opening.
Window::Window(SDL_Window* window, void* context) : window_(window), context_(context) {
  lastTicks_ = SDL_GetTicks64();
}

// The context goes before its window. Owners of GL objects, such as UiAtlas, have to be destroyed
// earlier, while the context still exists.
Window::~Window() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

namespace {

// Screen pixels for the Input system run from the bottom-left, as the UI lays out.
struct ScreenMapping {
  float pixelScale;
  int width, height;
  // Mouse positions come in window units from the top: in an 800 by 600 window with a 1600 by 1200
  // drawable, (100, 50) becomes (200, 1100).
  Vector2 mouse(int x, int y) const {
    return {static_cast<float>(x) * pixelScale, static_cast<float>(height) - static_cast<float>(y) * pixelScale};
  }
  // Finger positions run from 0 to 1 across the window: (0.25, 0.25) on 1600 by 1200 becomes (400,
  // 900).
  Vector2 finger(float x, float y) const {
    return {x * static_cast<float>(width), (1 - y) * static_cast<float>(height)};
  }
};

// mouseDown is the window's flag, kept between calls: a release whose press was not passed on, say
// because there was no Input then, is dropped.
void mouseEvent(const SDL_Event& e, const ScreenMapping& screen, bool& mouseDown, Input& input) {
  // Touches also arrive as synthetic mouse events; the finger events carry them.
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which != SDL_TOUCH_MOUSEID)
      input.injectPointerMove(kMousePointer, screen.mouse(e.motion.x, e.motion.y));
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    input.injectPointerDown(kMousePointer, screen.mouse(e.button.x, e.button.y));
    mouseDown = true;
  } else if (mouseDown) {
    input.injectPointerUp(kMousePointer, screen.mouse(e.button.x, e.button.y));
    mouseDown = false;
  }
}

void fingerEvent(const SDL_Event& e, const ScreenMapping& screen, Input& input) {
  const int id = kFingerPointerBase + static_cast<int>(e.tfinger.fingerId);
  const Vector2 at = screen.finger(e.tfinger.x, e.tfinger.y);
  if (e.type == SDL_FINGERDOWN)
    input.injectPointerDown(id, at);
  else if (e.type == SDL_FINGERMOTION)
    input.injectPointerMove(id, at);
  else
    input.injectPointerUp(id, at);
}

// These keys go straight to Input, without PadMapping's record of held keys. Injected arrows do
// not tilt, since setTiltFromArrows() reads the keyboard's own state.
void padButtonEvent(const SDL_Event& e, Input& input) {
  // Pad buttons read as the desktop keys players already know.
  std::string key;
  switch (e.cbutton.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      key = "up";
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      key = "down";
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      key = "left";
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      key = "right";
      break;
    case SDL_CONTROLLER_BUTTON_B:
      key = "escape";
      break;
    case SDL_CONTROLLER_BUTTON_A:
      key = "space";
      break;
    default:
      return;
  }
  if (e.type == SDL_CONTROLLERBUTTONDOWN)
    input.injectKeyDown(key);
  else
    input.injectKeyUp(key);
}

}  // namespace

// Without an Input the queue is still emptied, and quitting, F3 and newly plugged pads still work.
// Returns false if SDL_QUIT was among the events, after handling the rest.
bool Window::pollEvents(Input* input) {
  bool open = true;
  int w = 0, pw = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &h);
  const ScreenMapping screen{w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f, width(), height()};
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
        // Repeats are left out, or holding F3 would keep setting the flag. The key still goes to
        // Input as well.
        if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlayToggle_ = true;
        if (input && !e.key.repeat) input->injectKeyDown(inputKeyName(e.key.keysym.sym));
        break;
      case SDL_KEYUP:
        if (input) input->injectKeyUp(inputKeyName(e.key.keysym.sym));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        if (input) mouseEvent(e, screen, mouseDown_, *input);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (input) fingerEvent(e, screen, *input);
        break;
      case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
      case SDL_CONTROLLERAXISMOTION:
        if (input) pad_.axis(e.caxis.axis, e.caxis.value, *input);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (input) padButtonEvent(e, *input);
        break;
      default: break;
    }
  }
  // Runs after the loop, because polling is what refreshes SDL's keyboard state.
  if (input) setTiltFromArrows(*input);
  return open;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

// Measures from the previous call, so call it once a frame: a second call would return almost 0. A
// gap of 16 ms gives 0.016; a stall of 2 seconds gives 0.25 and the rest is dropped, so a frame's
// step stays bounded.
float Window::frameSeconds() {
  const Uint64 now = SDL_GetTicks64();
  const float seconds = static_cast<float>(static_cast<double>(now - lastTicks_) / kMillisecondsPerSecond);
  lastTicks_ = now;
  return std::min(seconds, kMaxFrameSeconds);
}

// Reading clears the flag, so only one reader gets it; several presses between two reads count as
// one.
bool Window::takeOverlayToggle() {
  const bool toggled = overlayToggle_;
  overlayToggle_ = false;
  return toggled;
}

}  // namespace th
