/*
 * Carries a download from request to completion on the polling thread. start files a Transfer,
 * pollTransfers collects the ended ones and finish hands each result to the caller or, for
 * pictures, to the decoder. pickUpPictures later caches what was decoded and finishPicture runs
 * the completion. An id ties the stages together, and completions are called from poll, not from
 * the fetch calls.
 */
#include "engine/net/WebDownloads.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/PictureDecoder.h"
#include "engine/net/detail/Transport.h"

namespace th {

namespace {

constexpr int kRgbaChannels = 4;

/// Runs a caller's completion; whatever it throws is logged and stops there.
template <class F>
void guarded(Log& log, const std::string& url, F&& completion) {
  try {
    completion();
  } catch (const std::exception& e) {
    log.error("WebDownloads: completion of " + url + " failed: " + e.what());
  } catch (...) {
    log.error("WebDownloads: completion of " + url + " failed");
  }
}

bool startsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

}  // namespace

// One request from start until it ends or is cancelled. It is held by pointer, so its address
// survives changes to the transfers_ vector.
struct WebDownloads::Transfer {
  Id id = 0;
  std::string url;
  BodyDone done;
  /// Takes the result whole (the body moves on to the decoder) in place of `done`.
  std::function<void(DownloadResult&&)> take;
  // The transport holds nothing for a refused transfer: pollTransfers fails it and cancel leaves
  // the transport alone.
  bool refused = false;
};

WebDownloads::WebDownloads(Log& log, DownloadLimits limits, Decode decode)
    : log_(log), limits_(limits), transport_(std::make_unique<detail::Transport>(limits)),
      pictures_(limits.pictureCacheBytes), decoder_(std::make_unique<PictureDecoder>(std::move(decode))) {}

// Joins the worker before the other members go; cached pictures destroyed after that are freed in
// place.
WebDownloads::~WebDownloads() { decoder_.reset(); }

bool WebDownloads::allowedAddress(std::string_view url) {
  // Both transports read the address as a C string: a NUL would silently fetch a shorter address.
  if (std::any_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }))
    return false;
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (startsWith(url, scheme) && url.size() > scheme.size() && url[scheme.size()] != '/') return true;
  return false;
}

WebDownloads::Id WebDownloads::fetch(std::string url, BodyDone done) {
  return start(nextId_++, std::move(url), std::move(done), nullptr);
}

WebDownloads::Id WebDownloads::start(Id id, std::string url, BodyDone done, std::function<void(DownloadResult&&)> take) {
  auto transfer = std::make_unique<Transfer>();
  Transfer& t = *transfer;
  t.id = id;
  t.url = std::move(url);
  t.done = std::move(done);
  t.take = std::move(take);
  // The address check comes first, so the transport never sees an address that fails it. Either
  // failure is only recorded here and reported by the next poll.
  t.refused = !allowedAddress(t.url) || !transport_->start(id, t.url);
  transfers_.push_back(std::move(transfer));
  return id;
}

WebDownloads::Id WebDownloads::fetchPicture(std::string url, PictureDone done) {
  const Id id = nextId_++;
  // Kept by id outside the Transfer, because the picture outlives its transfer while it decodes
  // and cancel must find the completion at either stage.
  pictureDone_[id] = std::move(done);
  if (TexturePtr cached = pictures_.get(url)) {
    PictureResult hit;
    hit.ok = true;
    hit.url = std::move(url);
    hit.texture = std::move(cached);
    // Queued, not completed at once, so `done` cannot run before the caller has the id. The hit
    // holds the texture, which stays alive even if the cache evicts it first.
    cacheHits_.emplace_back(id, std::move(hit));
    return id;
  }
  const int maxSide = limits_.maxPictureSide;
  return start(id, std::move(url), nullptr, [this, id, maxSide](DownloadResult&& r) {
    // finish has already logged this failure, so it is only passed on.
    if (!r.ok) {
      PictureResult failed;
      failed.url = r.url;
      failed.error = r.error;
      finishPicture(id, failed);
      return;
    }
    // Marks the result as wanted; pickUpPictures discards decoded pictures whose id is not in this
    // set.
    decoding_.insert(id);
    decoder_->submit(id, std::move(r.url), std::move(r.body), maxSide);
  });
}

void WebDownloads::cancel(Id id) {
  // A picture already with the decoder still decodes; its result is dropped when it comes.
  pictureDone_.erase(id);
  decoding_.erase(id);
  std::erase_if(cacheHits_, [id](const auto& hit) { return hit.first == id; });
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
  if (it == transfers_.end()) return;
  if (!(*it)->refused) transport_->cancel(id);
  transfers_.erase(it);
}

TexturePtr WebDownloads::picture(std::string_view url) { return pictures_.get(url); }

void WebDownloads::forgetPicture(std::string_view url) { pictures_.erase(url); }

std::size_t WebDownloads::pending() const { return transfers_.size() + decoding_.size() + cacheHits_.size(); }

void WebDownloads::poll() {
  // Transfers go first so that a body arriving now reaches the decoder before pickUpPictures;
  // without threads it can even be decoded in this same poll.
  pollTransfers();
  pickUpPictures();
}

void WebDownloads::pickUpPictures() {
  // The list is emptied before completions run: one that asks for another cached picture appends
  // to the fresh list, which waits for the next poll.
  for (auto& [id, hit] : std::exchange(cacheHits_, {})) finishPicture(id, hit);
  if (decoding_.empty()) return;
  for (PictureDecoder::Finished& f : decoder_->takeFinished()) {
    if (!decoding_.erase(f.id)) continue;  // cancelled while it decoded
    // Cached before the completion runs, so that the completion can already find it through
    // picture(url).
    if (f.picture.ok)
      pictures_.put(f.picture.url, f.picture.texture);
    else
      log_.error("WebDownloads: " + f.picture.url + ": " + f.picture.error);
    finishPicture(f.id, f.picture);
  }
}

void WebDownloads::finishPicture(Id id, const PictureResult& picture) {
  auto it = pictureDone_.find(id);
  if (it == pictureDone_.end()) return;
  // Moved out and erased before the call, since the completion may itself fetch or cancel and so
  // change the map.
  PictureDone done = std::move(it->second);
  pictureDone_.erase(it);
  if (done) guarded(log_, picture.url, [&] { done(picture); });
}

void WebDownloads::pollTransfers() {
  if (transfers_.empty()) return;
  // Ended transfers leave transfers_ before any completion runs, so completions can add or cancel
  // downloads without disturbing the loops below.
  std::vector<std::pair<std::unique_ptr<Transfer>, DownloadResult>> ended;
  auto take = [&](Transfer* which, DownloadResult result) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [which](const auto& t) { return t.get() == which; });
    if (it == transfers_.end()) return;
    ended.emplace_back(std::move(*it), std::move(result));
    transfers_.erase(it);
  };

  for (detail::Transport::Ended& e : transport_->poll()) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&e](const auto& t) { return t->id == e.id; });
    if (it != transfers_.end()) take(it->get(), std::move(e.result));
  }

  // Gathered in a list first, because take erases from transfers_ and would invalidate the
  // iteration.
  std::vector<Transfer*> refused;
  for (auto& t : transfers_)
    if (t->refused) refused.push_back(t.get());
  for (Transfer* t : refused) {
    DownloadResult r;
    r.url = t->url;
    r.error = "refused address (only http and https are fetched, with no control characters)";
    take(t, std::move(r));
  }

  // Completions run last: they may start new downloads.
  for (auto& [transfer, result] : ended) finish(*transfer, std::move(result));
}

void WebDownloads::finish(Transfer& transfer, DownloadResult result) {
  // Logs failures for both kinds of transfer, before either completion sees them.
  if (!result.ok) log_.error("WebDownloads: " + result.url + ": " + result.error);
  if (transfer.take) {
    transfer.take(std::move(result));
    return;
  }
  if (transfer.done) guarded(log_, result.url, [&] { transfer.done(result); });
}

PictureResult WebDownloads::decodePicture(std::string url, const std::vector<uint8_t>& bytes, int maxSide) {
  PictureResult picture;
  picture.url = std::move(url);
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so the size limit below is applied before memory for the pixels is
  // allocated.
  if (bytes.empty() || !stbi_info_from_memory(data, length, &w, &h, &channels)) {
    picture.error = "not a picture";
    return picture;
  }
  // Each side is tested alone: with a limit of 2048, 2048 x 2048 passes and 2049 x 10 fails.
  if (w > maxSide || h > maxSide) {
    picture.error = "picture " + std::to_string(w) + " x " + std::to_string(h) + " exceeds " +
                    std::to_string(maxSide) + " pixels a side";
    return picture;
  }
  // Asks for four channels whatever the file holds. `channels` receives the file's own count, so
  // the buffer's length must be worked out from kRgbaChannels.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, kRgbaChannels);
  if (!pixels) {
    picture.error = std::string("picture does not decode: ") +
                    (stbi_failure_reason() ? stbi_failure_reason() : "unknown reason");
    return picture;
  }
  // The cast makes the product a size_t: 2048 x 2048 x 4 is 16777216 bytes. The pixels are copied
  // because stb's buffer has to go back through stbi_image_free.
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * h * kRgbaChannels);
  stbi_image_free(pixels);
  picture.texture = std::make_shared<Texture>(picture.url, w, h, std::move(rgba));
  picture.ok = true;
  return picture;
}

}  // namespace th
