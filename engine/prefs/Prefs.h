#pragma once
#include <filesystem>

#include "engine/core/System.h"
#include "engine/prefs/PrefStore.h"

namespace th {

/// The world's preference store as a service: the store itself, saved when the game pauses or quits.
class Prefs final : public System, public PrefStore {
public:
  Prefs(std::filesystem::path folder, Log& log) : PrefStore(std::move(folder), log) {}

  void applicationPause(World&, bool paused) override {
    if (paused) save();
  }
  void applicationQuit(World&) override { save(); }
};

}  // namespace th
