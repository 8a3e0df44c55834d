#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Texture.h"

namespace th {

class Log;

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

/// Web downloads (http and https only) run by libcurl without threads: transfers advance when
/// the world samples input each frame, and their completions run there, on the main loop.
/// A refused address, a network error, an HTTP error status, a body over the size cap, a
/// timeout or an undecodable or oversized picture completes as a failure and is logged.
class WebDownloads final : public System {
public:
  using Id = uint64_t;
  using BodyDone = std::function<void(const DownloadResult&)>;
  using PictureDone = std::function<void(const PictureResult&)>;

  explicit WebDownloads(Log& log, DownloadLimits limits = {});
  WebDownloads(const WebDownloads&) = delete;
  WebDownloads& operator=(const WebDownloads&) = delete;
  ~WebDownloads() override;

  /// Starts fetching `url`; `done` runs once, in a later poll, even for a refused address.
  Id fetch(std::string url, BodyDone done);
  /// Fetches `url` and decodes it as a picture (PNG, JPEG, ...) named after the address and kept
  /// for picture(url).
  Id fetchPicture(std::string url, PictureDone done);
  /// Drops a transfer; its completion never runs.
  void cancel(Id id);
  /// Transfers not yet completed.
  std::size_t pending() const;

  /// Advances the transfers and runs the completions of those that ended; never blocks.
  void poll();
  void sampleInput(World&) override { poll(); }

  const DownloadLimits& limits() const { return limits_; }

  /// The picture last downloaded from `url` (what a raw image naming that address shows), or null.
  TexturePtr picture(std::string_view url) const;
  /// Drops a kept picture.
  void forgetPicture(std::string_view url);

  /// True for an address this class will fetch: http:// or https:// followed by a host.
  static bool allowedAddress(std::string_view url);
  /// Decodes `bytes` as a picture within `maxSide`; failures carry the reason.
  static PictureResult decodePicture(std::string url, const std::vector<uint8_t>& bytes, int maxSide);

private:
  struct Transfer;
  struct CurlMulti;
  void finish(Transfer& transfer, DownloadResult result);

  Log& log_;
  DownloadLimits limits_;
  std::unique_ptr<CurlMulti> multi_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::map<std::string, TexturePtr, std::less<>> pictures_;
  Id nextId_ = 1;
};

}  // namespace th
