#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Rect.h"
#include "engine/platform/SystemLanguage.h"

namespace th {

class Log;
class Object;

inline constexpr int kMinQualityLevel = 0;
inline constexpr int kMaxQualityLevel = 3;
// A desktop carries the full level until the game applies its own choice.
inline constexpr int kDefaultQualityLevel = kMaxQualityLevel;
// Until a window reports its own size and density.
inline constexpr int kDefaultScreenWidth = 1920;
inline constexpr int kDefaultScreenHeight = 1080;
inline constexpr float kDefaultDpi = 96.0f;

/// What the device is: the values the platform starts from (tests fill in their own).
struct DeviceInfo {
  int screenWidth = kDefaultScreenWidth;
  int screenHeight = kDefaultScreenHeight;
  float dpi = kDefaultDpi;
  /// In pixels; none means the whole screen is safe.
  std::optional<Rect> safeArea;
  int systemMemoryMB = 0;
  /// 0 until the renderer can ask the graphics driver.
  int graphicsMemoryMB = 0;
  int processorCount = 1;
  SystemLanguage language = SystemLanguage::English;
};

/// Reads this machine: memory (/proc/meminfo), graphics memory where the driver publishes it,
/// online processors, and the language from $TH_LANGUAGE (a name such as "German" or a locale
/// such as "de_DE"), else $LC_ALL, $LC_MESSAGES, $LANG. A bad value is logged and skipped.
DeviceInfo probeDevice(Log& log);

/// The device as the game sees it: screen, safe area, memory, processors, language, the
/// quality level, and the application's pause and quit, forwarded to the world.
/// Every value can be set, so tests and the window override what the machine reports.
class Platform final : public System {
public:
  using QualityListener = std::function<void(int level)>;
  using ListenerId = unsigned long long;

  /// Starts from this machine's values (probeDevice).
  explicit Platform(World& world);
  Platform(World& world, DeviceInfo info);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  ~Platform() override;

  /// Pixels.
  int screenWidth() const { return info_.screenWidth; }
  int screenHeight() const { return info_.screenHeight; }
  /// Width and height in pixels; a size below one pixel is logged and ignored.
  void setScreenSize(int width, int height);
  /// Dots per inch.
  float dpi() const { return info_.dpi; }
  void setDpi(float dpi);
  /// The part of the screen free of notches and bars, in pixels; the whole screen unless set.
  Rect safeArea() const;
  void setSafeArea(Rect area) { info_.safeArea = area; }
  /// The safe area follows the whole screen again.
  void clearSafeArea() { info_.safeArea.reset(); }

  /// Megabytes.
  int systemMemoryMB() const { return info_.systemMemoryMB; }
  void setSystemMemoryMB(int megabytes) { info_.systemMemoryMB = megabytes; }
  /// Megabytes.
  int graphicsMemoryMB() const { return info_.graphicsMemoryMB; }
  void setGraphicsMemoryMB(int megabytes) { info_.graphicsMemoryMB = megabytes; }
  int processorCount() const { return info_.processorCount; }
  void setProcessorCount(int count) { info_.processorCount = count; }
  SystemLanguage language() const { return info_.language; }
  void setLanguage(SystemLanguage language) { info_.language = language; }

  /// 0 (lowest) to 3 (highest).
  int qualityLevel() const { return qualityLevel_; }
  /// Clamps to 0..3 (a level outside is logged); the listeners run when the level changes.
  void setQualityLevel(int level);
  /// Runs `listener` with the new level after each change, until removed.
  ListenerId addQualityListener(QualityListener listener);
  /// The same, ending by itself when `owner` is destroyed.
  ListenerId addQualityListener(const Object& owner, QualityListener listener);
  void removeQualityListener(ListenerId id);

  /// The application left (true) or regained (false) the foreground; the world hears each change once.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  /// Asks the game to end: the world's quit runs once and the main loop stops after the frame.
  void requestQuit();
  bool quitRequested() const { return quitRequested_; }

  void applicationPause(World& world, bool paused) override;
  void applicationQuit(World& world) override;

private:
  struct Listener;

  World& world_;
  DeviceInfo info_;
  int qualityLevel_ = kDefaultQualityLevel;
  bool paused_ = false;
  bool quitRequested_ = false;
  ListenerId nextListenerId_ = 1;
  std::vector<Listener> listeners_;
};

}  // namespace th
