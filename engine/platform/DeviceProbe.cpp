/*
 * Builds a DeviceInfo for a Linux machine: memory and processors from /proc/meminfo and sysconf,
 * video memory from /sys/class/drm, and the language from environment variables. probeDevice calls
 * the four helpers in turn, and they share no state. Screen size, density and safe area keep their
 * DeviceInfo defaults.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace th {
namespace {

constexpr long long kBytesPerMB = 1024LL * 1024LL;
constexpr long long kKBPerMB = 1024LL;

int systemMemoryMB(Log& log) {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  long long kilobytes = 0;
  std::string unit;
  // Reads key, number and unit together, so the loop ends at the first line of another shape.
  // "MemTotal: 16384000 kB" gives 16384000 / 1024 = 16000 MB.
  while (meminfo >> key >> kilobytes >> unit) {
    if (key == "MemTotal:") return static_cast<int>(kilobytes / kKBPerMB);
  }
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // Widened before multiplying, so the byte count does not overflow where long has 32 bits.
  if (pages > 0 && pageSize > 0) return static_cast<int>(static_cast<long long>(pages) * pageSize / kBytesPerMB);
  log.warning("Platform: system memory could not be read; reporting 0 MB");
  return 0;
}

// Drivers that publish dedicated video memory (amdgpu) do so per card; without one the
// renderer fills the value in once it has a graphics context.
int graphicsMemoryMB() {
  namespace fs = std::filesystem;
  std::error_code error;
  long long largest = 0;
  for (const auto& entry : fs::directory_iterator("/sys/class/drm", error)) {
    std::ifstream total(entry.path() / "device" / "mem_info_vram_total");
    long long bytes = 0;
    // Keeps the largest card rather than a sum; entries without the file fail to read and are
    // skipped.
    if (total >> bytes) largest = std::max(largest, bytes);
  }
  return static_cast<int>(largest / kBytesPerMB);
}

int processorCount() {
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 on failure.
  return online > 0 ? static_cast<int>(online) : 1;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

SystemLanguage deviceLanguage(Log& log) {
  if (const std::string chosen = environment("TH_LANGUAGE"); !chosen.empty()) {
    if (auto named = languageFromName(chosen)) return *named;
    if (SystemLanguage fromLocale = languageFromLocale(chosen); fromLocale != SystemLanguage::Unknown)
      return fromLocale;
    log.error("Platform: TH_LANGUAGE=\"" + chosen +
              "\" is neither a language name (such as German) nor a locale (such as de_DE); "
              "using the system locale");
  }
  // The first non-empty variable decides, even when its locale comes out as Unknown.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const std::string locale = environment(variable); !locale.empty()) return languageFromLocale(locale);
  }
  return SystemLanguage::English;
}

}  // namespace

DeviceInfo probeDevice(Log& log) {
  DeviceInfo info;
  info.systemMemoryMB = systemMemoryMB(log);
  info.graphicsMemoryMB = graphicsMemoryMB();
  info.processorCount = processorCount();
  info.language = deviceLanguage(log);
  return info;
}

}  // namespace th
