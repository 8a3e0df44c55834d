/*
 * Keeps the device values the game reads and passes quality, pause and quit changes on. The screen
 * size and density setters keep the old value when the input is unusable, while a quality level is
 * clamped instead. A new level is stored before the listeners run, so they already read it through
 * qualityLevel(). Pause and quit go to the world once per change, and the applicationPause and
 * applicationQuit hooks just copy the state back.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace th {

struct Platform::Listener {
  ListenerId id;
  // No owner means the listener lasts until removed; an owner that has expired means it is dead,
  // so the two must stay distinct.
  std::optional<std::weak_ptr<Liveness>> owner;
  QualityListener call;

  bool live() const {
    if (!owner) return true;
    auto life = owner->lock();
    return life && life->alive;
  }
};

Platform::Platform(World& world) : Platform(world, probeDevice(world.log())) {}

Platform::Platform(World& world, DeviceInfo info) : world_(world), info_(info) {}

Platform::~Platform() = default;

void Platform::setScreenSize(int width, int height) {
  if (width < 1 || height < 1) {
    world_.log().error("Platform: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                       " ignored; keeping " + std::to_string(info_.screenWidth) + "x" +
                       std::to_string(info_.screenHeight));
    return;
  }
  info_.screenWidth = width;
  info_.screenHeight = height;
}

void Platform::setDpi(float dpi) {
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(dpi > 0)) {
    world_.log().error("Platform: screen density " + std::to_string(dpi) + " ignored");
    return;
  }
  info_.dpi = dpi;
}

Rect Platform::safeArea() const {
  if (info_.safeArea) return *info_.safeArea;
  return {0, 0, static_cast<float>(info_.screenWidth), static_cast<float>(info_.screenHeight)};
}

void Platform::setQualityLevel(int level) {
  const int clamped = std::clamp(level, kMinQualityLevel, kMaxQualityLevel);
  if (clamped != level)
    world_.log().warning("Platform: quality level " + std::to_string(level) + " is outside " +
                         std::to_string(kMinQualityLevel) + ".." + std::to_string(kMaxQualityLevel) +
                         "; using " + std::to_string(clamped));
  // At level 3 a request for 7 is clamped to 3, logged, and ends here without calling listeners.
  if (clamped == qualityLevel_) return;
  qualityLevel_ = clamped;

  std::erase_if(listeners_, [](const Listener& l) { return !l.live(); });
  // A listener may add or remove listeners; the ones present at the change are told.
  const std::vector<Listener> told = listeners_;
  for (const Listener& listener : told) {
    // An earlier listener in this loop may have destroyed this one's owner.
    if (!listener.live()) continue;
    try {
      listener.call(clamped);
    } catch (const std::exception& e) {
      world_.log().error(std::string("Platform: a quality listener failed: ") + e.what());
    } catch (...) {
      world_.log().error("Platform: a quality listener failed: unknown exception");
    }
  }
}

Platform::ListenerId Platform::addQualityListener(QualityListener listener) {
  listeners_.push_back({nextListenerId_, std::nullopt, std::move(listener)});
  return nextListenerId_++;
}

Platform::ListenerId Platform::addQualityListener(const Object& owner, QualityListener listener) {
  listeners_.push_back({nextListenerId_, std::weak_ptr<Liveness>(owner.liveness()), std::move(listener)});
  return nextListenerId_++;
}

void Platform::removeQualityListener(ListenerId id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Platform::setPaused(bool paused) {
  if (paused == paused_) return;
  // Set before the world is told, so a nested call with the same value returns at the check above.
  paused_ = paused;
  world_.setApplicationPaused(paused);
}

void Platform::requestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  world_.quit();
}

void Platform::applicationPause(World&, bool paused) { paused_ = paused; }

void Platform::applicationQuit(World&) { quitRequested_ = true; }

}  // namespace th
