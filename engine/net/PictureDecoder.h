#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebDownloads.h"

namespace th {

/// Decodes downloaded pictures on a worker thread of its own, one at a time in arrival order, so
/// that the main loop only picks finished pictures up. Where there are no threads (a page built
/// without them) each takeFinished decodes the next picture waiting, so a frame pays for one. The pictures it makes are
/// also freed on that thread when their last holder lets go: handing 16 MB back to the system can take a frame's worth
/// of milliseconds.
class PictureDecoder {
public:
  using Decode = WebDownloads::Decode;

  struct Finished {
    uint64_t id = 0;
    PictureResult picture;
  };

  explicit PictureDecoder(Decode decode);
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;
  /// Waits for the picture being decoded, drops the queued ones and stops the worker; pictures
  /// still held elsewhere are freed where they are let go from then on.
  ~PictureDecoder();

  void submit(uint64_t id, std::string url, std::vector<uint8_t> bytes, int maxSide);
  /// The pictures finished since the last call, in the order they finished; never blocks on a decode.
  std::vector<Finished> takeFinished();

private:
  struct Shared;
  static void run(const std::shared_ptr<Shared>& shared);
  /// Frees the pictures let go and decodes the first one waiting, if any.
  static void decodeNext(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> shared_;
  /// Not running where there are no threads.
  std::thread worker_;
};

}  // namespace th
