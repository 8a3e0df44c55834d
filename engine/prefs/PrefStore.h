#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/detail/PrefFormat.h"

namespace th {

/// The player's persistent settings and progress: 32-bit integers, floats and strings by
/// case-sensitive key, kept in memory and written to `<folder>/prefs.dat` by save().
///
/// A key holds one type; reading it as another returns the default and logs an error.
/// A damaged file never stops the game: loading falls back to prefs.dat.bak, sets the bad
/// file aside as prefs.dat.corrupt-<time> and logs both paths.
class PrefStore {
 public:
  /// Loads `folder`/prefs.dat (or its backup), creating `folder` when missing; never throws.
  PrefStore(std::filesystem::path folder, Log& log);
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;
  PrefStore(PrefStore&&) = default;
  PrefStore& operator=(PrefStore&&) = default;

  /// The integer under `key`, or `def` when absent or of another type.
  int getInt(std::string_view key, int def = 0) const;
  /// The float under `key`, bit for bit as written, or `def` when absent or of another type.
  float getFloat(std::string_view key, float def = 0.f) const;
  /// The string under `key` (any bytes), or `def` when absent or of another type.
  std::string getString(std::string_view key, std::string_view def = "") const;

  /// Stores in memory only; a key of another type is replaced (with a warning).
  void setInt(std::string_view key, int value);
  /// Stores in memory only, bit for bit (NaN payloads and -0 included).
  void setFloat(std::string_view key, float value);
  /// Stores in memory only; `value` may hold any bytes, NULs and newlines included.
  void setString(std::string_view key, std::string_view value);

  /// True when `key` holds a value of any type.
  bool hasKey(std::string_view key) const;
  /// Removes `key` from memory; the file changes at the next save().
  void deleteKey(std::string_view key);
  /// Removes every key from memory; the file changes at the next save().
  void deleteAll();
  /// Number of keys held.
  std::size_t size() const { return values_.size(); }

  /// Writes the whole store atomically, keeping the previous file as prefs.dat.bak.
  /// Returns false and logs on failure; the store then stays dirty.
  bool save();
  /// True when memory holds changes that save() has not yet written.
  bool dirty() const { return dirty_; }
  /// The main file, `<folder>/prefs.dat`.
  std::filesystem::path file() const { return file_; }

 private:
  enum class LoadResult { Loaded, Missing, Rejected };

  void load();
  LoadResult loadFile(const std::filesystem::path& path);
  const detail::PrefValue* find(std::string_view key, std::size_t wantedType) const;
  void put(std::string_view key, detail::PrefValue value);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::filesystem::path backup_;
  Log* log_;
  detail::PrefMap values_;
  bool dirty_ = false;
  // The on-disk prefs.dat is one this store read or wrote intact, so it may become the backup.
  bool fileIsGood_ = false;
};

/// $XDG_DATA_HOME/timberhaul, or ~/.local/share/timberhaul; not created here.
std::filesystem::path defaultDataFolder();

}  // namespace th
