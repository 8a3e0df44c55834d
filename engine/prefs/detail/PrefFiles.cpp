/*
 * Provides the disk steps for replacing a file without losing its last good contents: bounded
 * reading, writing through to the disk, syncing a folder, refreshing a backup and moving a bad
 * file out of the way. The functions share no state, so their order is up to the caller. In
 * particular, refreshBackup and setAside rename without syncing, so the caller has to run
 * syncFolder afterwards if the new names must survive a power cut. When no hard link can be made,
 * refreshBackup falls back on the reader and writer defined here.
 */
#include "engine/prefs/detail/PrefFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's files live in memory; their lasting copy is the browser storage the page syncs to.
EM_JS(void, syncBrowserStorage, (), {
  if (Module['thStoreSyncOut']) Module['thStoreSyncOut']();
});
#endif

namespace th::detail {
namespace {

constexpr int kMaxAsideAttempts = 1000;
constexpr std::size_t kStampBytes = 32;
constexpr std::size_t kReadChunk = 64 * 1024;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string describe(const std::filesystem::path& path, std::string_view what, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// The stamp resolves to one second, so two calls within the same second give equal text; setAside
// adds a number to tell such names apart.
std::string localStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[kStampBytes];
  const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return std::string(buf, n);
}

// Rename that fails instead of replacing `to`; falls back to a checked rename on file
// systems (and C libraries, as the browser's) without RENAME_NOREPLACE.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two codes mean that the flag or the call is unsupported, so only they lead to the
  // fallback. Anything else, EEXIST included, is the real result.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  std::error_code ec;
  // A failed existence check also counts as a taken name, so a file that could not be seen is not
  // replaced.
  if (std::filesystem::exists(to, ec) || ec) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

ReadStatus readWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                         std::string& bytes, std::string& error) {
  FilePtr f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    if (errno == ENOENT) return ReadStatus::Missing;
    error = describe(path, "cannot open", errno);
    return ReadStatus::Failed;
  }
  bytes.clear();
  char chunk[kReadChunk];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
    bytes.append(chunk, n);
    // Checked after each chunk, so an oversized file is given up at most one chunk past the limit.
    // A file of exactly maxBytes passes.
    if (bytes.size() > maxBytes) {
      error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      return ReadStatus::Failed;
    }
    // A short read means either end of file or an error; ferror below tells them apart.
    if (n < sizeof chunk) break;
  }
  if (std::ferror(f.get())) {
    error = describe(path, "cannot read", errno);
    return ReadStatus::Failed;
  }
  return ReadStatus::Ok;
}

bool writeFileDurably(const std::filesystem::path& path, std::string_view bytes,
                      std::string& error) {
  FilePtr f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    error = describe(path, "cannot create", errno);
    return false;
  }
  // The order matters: fflush hands the stdio buffer to the kernel, and fsync then pushes it to
  // the disk. The chain stops at the first failure, leaving its errno to be saved before fclose
  // can change it.
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() &&
                  std::fflush(f.get()) == 0 && ::fsync(fileno(f.get())) == 0;
  const int err = errno;
  // release() gives up ownership so the deleter does not close the file twice. The result counts
  // because closing can still report a write error.
  const bool closed = std::fclose(f.release()) == 0;
  if (ok && closed) return true;
  error = describe(path, "cannot write", ok ? errno : err);
  std::remove(path.c_str());
  return false;
}

bool syncFolder(const std::filesystem::path& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = describe(folder, "cannot open folder", errno);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  if (!ok) error = describe(folder, "cannot sync folder", err);
#ifdef __EMSCRIPTEN__
  if (ok) syncBrowserStorage();
#endif
  return ok;
}

bool refreshBackup(const std::filesystem::path& current, const std::filesystem::path& backup,
                   std::string& error) {
  // The new backup is staged under a side name and renamed over the old one, so a crash at
  // any point leaves either the old backup or the new one, both complete.
  std::filesystem::path staged = backup;
  staged += ".tmp";
  // link() fails if its new name exists, so a leftover from an interrupted run would otherwise
  // force the slower copy.
  std::remove(staged.c_str());
  // A link shares its data with `current`. Code that later changes `current` must therefore rename
  // a new file over it; truncating it in place, as writeFileDurably does with its path, would
  // change the backup too.
  if (::link(current.c_str(), staged.c_str()) != 0) {
    std::string bytes;
    if (readWholeFile(current, SIZE_MAX, bytes, error) != ReadStatus::Ok) {
      if (error.empty()) error = current.string() + " vanished";
      return false;
    }
    if (!writeFileDurably(staged, bytes, error)) return false;
  }
  if (std::rename(staged.c_str(), backup.c_str()) != 0) {
    error = describe(backup, "cannot replace", errno);
    std::remove(staged.c_str());
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> setAside(const std::filesystem::path& path,
                                              std::string& error) {
  const std::string base = path.string() + ".corrupt-" + localStamp();
  for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
    std::filesystem::path target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    const int err = renameNoReplace(path, target);
    if (err == 0) return target;
    // Only a taken name is worth another try, with "-2", "-3" and so on; other errors would recur
    // under each name.
    if (err != EEXIST) {
      error = describe(path, "cannot move aside", err);
      return std::nullopt;
    }
  }
  error = "no free name to move " + path.string() + " aside";
  return std::nullopt;
}

}  // namespace th::detail
