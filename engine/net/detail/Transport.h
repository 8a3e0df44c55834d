#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebDownloads.h"

namespace th::detail {

/// Moves the bytes of WebDownloads' transfers: libcurl on the desktop, the browser's fetch in the
/// page. It is only handed addresses WebDownloads::allowedAddress accepted, and holds every
/// transfer to the same limits (http and https only, body size, whole-transfer time).
class Transport {
public:
  struct Ended {
    uint64_t id = 0;
    DownloadResult result;
  };

  explicit Transport(const DownloadLimits& limits);
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;
  ~Transport();

  /// False when the transfer cannot start; nothing is held for it then.
  bool start(uint64_t id, const std::string& url);
  /// Drops a transfer under way; it never ends.
  void cancel(uint64_t id);
  /// The transfers that ended since the last call; never blocks.
  std::vector<Ended> poll();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// How a finished transfer reads, the same on every transport: a body over `maxBytes`, then the
/// transport's own error, then an HTTP error status fail; anything else is ok with the body.
DownloadResult transferResult(std::string url, long status, bool tooLarge, std::string error, std::vector<uint8_t> body,
                              std::size_t maxBytes);

}  // namespace th::detail
