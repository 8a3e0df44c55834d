/*
 * Keeps typed preferences in memory and saves them as one file in a folder, with a backup beside
 * it. Loading tries the main file, then the backup, then starts empty, and a file that cannot be
 * used is set aside. Getters and setters work on the map in memory; changes set dirty_, which a
 * fully successful save clears. save() writes a staged file, refreshes the backup from the old
 * main file, then renames the staged one into place, so the old file stays until the new one is
 * complete. Loading and saving log standard exceptions instead of passing them on.
 */
#include "engine/prefs/PrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>
#include <vector>

#include "engine/prefs/detail/PrefFiles.h"

namespace th {
namespace {

static_assert(sizeof(int) == sizeof(std::int32_t), "stored integers are 32-bit");

constexpr const char* kFileName = "prefs.dat";
constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kStagedSuffix = ".tmp";
constexpr const char* kAppFolder = "timberhaul";
// Far above any real store (a few kilobytes); a bigger file is damage, not preferences.
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
// Positions of the alternatives in detail::PrefValue. They must follow its order, because the
// getters check the index and then call std::get by type, which throws on a mismatch.
constexpr std::size_t kIntIndex = 0;
constexpr std::size_t kFloatIndex = 1;
constexpr std::size_t kStringIndex = 2;
constexpr std::size_t kPasswdBufferBytes = 16 * 1024;

const char* typeName(std::size_t index) {
  switch (index) {
    case kIntIndex: return "int";
    case kFloatIndex: return "float";
    default: return "string";
  }
}

std::string quoted(std::string_view key) {
  std::string out;
  out.reserve(key.size() + 2);
  out.push_back('"');
  out.append(key);
  out.push_back('"');
  return out;
}

std::filesystem::path withSuffix(std::filesystem::path path, const char* suffix) {
  // Appends to the file name: prefs.dat becomes prefs.dat.bak, where replace_extension would give
  // prefs.bak.
  path += suffix;
  return path;
}

// Floats compare by bits so that writing -0 over 0, or one NaN over another, still counts.
bool sameValue(const detail::PrefValue& a, const detail::PrefValue& b) {
  if (a.index() != b.index()) return false;
  // Plain comparison calls 0 and -0 equal and a NaN unequal to itself, so rewriting the same NaN
  // would count as a change.
  if (const auto* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(kPasswdBufferBytes);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    // pw_dir points into buffer, so the path must be built from it before buffer goes away.
    return found->pw_dir;
  }
  return {};
}

}  // namespace

// file_ is built from folder_ and backup_ from file_, so the members must be initialised in that
// order.
PrefStore::PrefStore(std::filesystem::path folder, Log& log)
    : folder_(std::move(folder)),
      file_(folder_ / kFileName),
      backup_(withSuffix(file_, kBackupSuffix)),
      log_(&log) {
  try {
    load();
  } catch (const std::exception& e) {
    values_.clear();
    log_->error(std::string("prefs: loading failed (") + e.what() + "); starting empty");
  }
}

void PrefStore::load() {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    log_->error("prefs: cannot create folder " + folder_.string() + ": " + ec.message() +
                "; preferences will not be saved");
  }
  // Left behind by a save that was cut short; never a file anyone relies on.
  std::filesystem::remove(withSuffix(file_, kStagedSuffix), ec);
  std::filesystem::remove(withSuffix(backup_, kStagedSuffix), ec);

  const LoadResult main = loadFile(file_);
  if (main == LoadResult::Loaded) {
    // Allows save() to refresh the backup from this file.
    fileIsGood_ = true;
    log_->info("prefs: loaded " + std::to_string(values_.size()) + " keys from " + file_.string());
    return;
  }
  const LoadResult backup = loadFile(backup_);
  if (backup == LoadResult::Loaded) {
    // Nothing valid sits at prefs.dat now, so the next save must write it.
    dirty_ = true;
    log_->warning("prefs: restored " + std::to_string(values_.size()) + " keys from backup " +
                  backup_.string());
    return;
  }
  if (main == LoadResult::Missing && backup == LoadResult::Missing) {
    log_->info("prefs: no saved preferences at " + file_.string() + "; starting empty");
    return;
  }
  log_->warning("prefs: no usable preferences in " + folder_.string() + "; starting empty");
}

// Missing is kept apart from Rejected so that a first run is logged as normal. Unreadable and
// undecodable files both leave the switch by break and are moved aside where possible, which keeps
// a later save from overwriting their bytes.
PrefStore::LoadResult PrefStore::loadFile(const std::filesystem::path& path) {
  std::string bytes;
  std::string reason;
  switch (detail::readWholeFile(path, kMaxFileBytes, bytes, reason)) {
    case detail::ReadStatus::Missing: return LoadResult::Missing;
    case detail::ReadStatus::Ok:
      if (detail::decodePrefs(bytes, values_, reason)) return LoadResult::Loaded;
      break;
    case detail::ReadStatus::Failed: break;
  }
  std::string asideError;
  if (const auto aside = detail::setAside(path, asideError)) {
    log_->error("prefs: cannot use " + path.string() + " (" + reason + "); moved it to " +
                aside->string());
  } else {
    log_->error("prefs: cannot use " + path.string() + " (" + reason + ") and " + asideError);
  }
  return LoadResult::Rejected;
}

// A wrong type is treated like a missing key, with an error logged: a key holding the float 2.5,
// read by getInt with default 7, gives 7. The stored value is untouched.
const detail::PrefValue* PrefStore::find(std::string_view key, std::size_t wantedType) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (it->second.index() != wantedType) {
    log_->error("prefs: key " + quoted(key) + " holds a " + typeName(it->second.index()) +
                ", read as a " + typeName(wantedType) + "; returning the default");
    return nullptr;
  }
  return &it->second;
}

int PrefStore::getInt(std::string_view key, int def) const {
  const auto* v = find(key, kIntIndex);
  return v != nullptr ? std::get<std::int32_t>(*v) : def;
}

float PrefStore::getFloat(std::string_view key, float def) const {
  const auto* v = find(key, kFloatIndex);
  return v != nullptr ? std::get<float>(*v) : def;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) const {
  const auto* v = find(key, kStringIndex);
  return v != nullptr ? std::get<std::string>(*v) : std::string(def);
}

void PrefStore::put(std::string_view key, detail::PrefValue value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
    dirty_ = true;
    return;
  }
  // Writing an equal value leaves dirty_ as it was. A change of type is never equal, so int 1
  // replaced by float 1 goes on to the warning.
  if (sameValue(it->second, value)) return;
  if (it->second.index() != value.index()) {
    log_->warning("prefs: key " + quoted(key) + " held a " + typeName(it->second.index()) +
                  ", now a " + typeName(value.index()));
  }
  it->second = std::move(value);
  dirty_ = true;
}

void PrefStore::setInt(std::string_view key, int value) { put(key, std::int32_t{value}); }

void PrefStore::setFloat(std::string_view key, float value) { put(key, value); }

void PrefStore::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::deleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PrefStore::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PrefStore::save() {
  try {
    const std::filesystem::path staged = withSuffix(file_, kStagedSuffix);
    std::string error;
    if (!detail::writeFileDurably(staged, detail::encodePrefs(values_), error)) {
      log_->error("prefs: save failed: " + error);
      return false;
    }
    // Only a file known to be intact may replace the backup; a damaged one stays put.
    if (fileIsGood_ && !detail::refreshBackup(file_, backup_, error)) {
      log_->warning("prefs: backup not refreshed: " + error);
    }
    // The staged file is in the same folder, so rename replaces the old file in one step and a
    // reader sees either the old or the new one.
    if (std::rename(staged.c_str(), file_.c_str()) != 0) {
      // Copied at once, since building the message may change errno.
      const int err = errno;
      log_->error("prefs: save failed: cannot rename " + staged.string() + " to " + file_.string() +
                  ": " + std::strerror(err));
      std::remove(staged.c_str());
      return false;
    }
    fileIsGood_ = true;
    // Until the folder is synced, a power cut may undo the rename. On failure dirty_ stays as it
    // was, though the new file is in place.
    if (!detail::syncFolder(folder_, error)) {
      log_->error("prefs: saved but not made durable: " + error);
      return false;
    }
    dirty_ = false;
    return true;
  } catch (const std::exception& e) {
    log_->error(std::string("prefs: save failed: ") + e.what());
    return false;
  }
}

std::filesystem::path defaultDataFolder() {
  // Relative values are invalid by the XDG rules and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return std::filesystem::path(xdg) / kAppFolder;
  }
  // With HOME=/home/me this gives /home/me/.local/share/timberhaul.
  return homeFolder() / ".local" / "share" / kAppFolder;
}

}  // namespace th
