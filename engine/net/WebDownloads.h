#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/PictureCache.h"
#include "engine/render/Texture.h"

namespace th {

class Log;
class PictureDecoder;
namespace detail {
class Transport;
}

/// Bounds on what a download may cost; addresses come from outside the game.
struct DownloadLimits {
  static constexpr std::size_t kDefaultMaxBytes = 4u * 1024u * 1024u;
  static constexpr long kDefaultTimeoutMs = 15000;
  static constexpr long kDefaultConnectTimeoutMs = 5000;
  static constexpr int kDefaultMaxPictureSide = 2048;
  static constexpr long kDefaultMaxRedirects = 3;

  /// Largest body accepted, bytes.
  std::size_t maxBytes = kDefaultMaxBytes;
  /// Whole transfer, milliseconds.
  long timeoutMs = kDefaultTimeoutMs;
  long connectTimeoutMs = kDefaultConnectTimeoutMs;
  /// Largest decoded picture width or height, pixels.
  int maxPictureSide = kDefaultMaxPictureSide;
  long maxRedirects = kDefaultMaxRedirects;
  /// Pixel bytes of the decoded pictures kept for reuse (a phone's share, not the whole memory).
  std::size_t pictureCacheBytes = PictureCache::kDefaultCapacity;
};

/// How a download ended: ok with the body, or not with a readable reason.
struct DownloadResult {
  bool ok = false;
  /// HTTP status, 0 when no response arrived.
  long status = 0;
  std::string url;
  std::string error;
  std::vector<uint8_t> body;
};

/// A downloaded picture: the texture when it decoded within the limits, else the reason.
struct PictureResult {
  bool ok = false;
  std::string url;
  std::string error;
  TexturePtr texture;
};

/// Web downloads (http and https only) run by libcurl on the desktop and by the browser's fetch in
/// the page: transfers advance when the world samples input each frame, and their completions run there, on the main
/// loop. Pictures decode on a worker thread (in a page without threads, one picture a poll); the main loop only picks
/// finished ones up, so no poll waits for a decode.
/// Decoded pictures stay in a cache bounded by bytes, least recently used out.
/// A refused address, a network error, an HTTP error status, a body over the size cap, a
/// timeout or an undecodable or oversized picture completes as a failure and is logged.
class WebDownloads final : public System {
public:
  using Id = uint64_t;
  using BodyDone = std::function<void(const DownloadResult&)>;
  using PictureDone = std::function<void(const PictureResult&)>;
  /// Turns a downloaded body into a picture no larger than `maxSide` a side; runs on the worker.
  using Decode = std::function<PictureResult(std::string url, const std::vector<uint8_t>& bytes, int maxSide)>;

  explicit WebDownloads(Log& log, DownloadLimits limits = {}, Decode decode = &WebDownloads::decodePicture);
  WebDownloads(const WebDownloads&) = delete;
  WebDownloads& operator=(const WebDownloads&) = delete;
  ~WebDownloads() override;

  /// Starts fetching `url`; `done` runs once, in a later poll, even for a refused address.
  Id fetch(std::string url, BodyDone done);
  /// Fetches `url` and decodes it as a picture (PNG, JPEG, ...) named after the address and kept
  /// in the cache for picture(url). `done` runs on the main loop once the picture has decoded,
  /// or in the next poll when the cache already holds the address (nothing is fetched then).
  Id fetchPicture(std::string url, PictureDone done);
  /// Drops a transfer or a picture still decoding; its completion never runs.
  void cancel(Id id);
  /// Downloads not yet completed, pictures still decoding included.
  std::size_t pending() const;

  /// Advances the transfers, picks up decoded pictures and runs the completions of those that
  /// ended; never blocks.
  void poll();
  void sampleInput(World&) override { poll(); }

  const DownloadLimits& limits() const { return limits_; }

  /// The cached picture last downloaded from `url` (what a raw image naming that address shows),
  /// now the most recently used, or null.
  TexturePtr picture(std::string_view url);
  /// Drops a cached picture.
  void forgetPicture(std::string_view url);
  const PictureCache& pictureCache() const { return pictures_; }

  /// True for an address this class will fetch: http:// or https:// followed by a host, with no
  /// NUL or other control character anywhere.
  static bool allowedAddress(std::string_view url);
  /// Decodes `bytes` as a picture within `maxSide`; failures carry the reason.
  static PictureResult decodePicture(std::string url, const std::vector<uint8_t>& bytes, int maxSide);

private:
  struct Transfer;
  Id start(Id id, std::string url, BodyDone done, std::function<void(DownloadResult&&)> take);
  void pollTransfers();
  void pickUpPictures();
  void finish(Transfer& transfer, DownloadResult result);
  void finishPicture(Id id, const PictureResult& picture);

  Log& log_;
  DownloadLimits limits_;
  std::unique_ptr<detail::Transport> transport_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  PictureCache pictures_;
  /// Completions of the picture fetches under way, downloading or decoding.
  std::map<Id, PictureDone> pictureDone_;
  /// Picture fetches whose bytes are with the decoder.
  std::set<Id> decoding_;
  /// Picture fetches the cache answers, completed in the next poll.
  std::vector<std::pair<Id, PictureResult>> cacheHits_;
  std::unique_ptr<PictureDecoder> decoder_;
  Id nextId_ = 1;
};

}  // namespace th
