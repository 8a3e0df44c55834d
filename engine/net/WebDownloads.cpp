#include "engine/net/WebDownloads.h"

#include <curl/curl.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/PictureDecoder.h"

namespace th {

namespace {

constexpr int kRgbaChannels = 4;
constexpr long kFirstErrorStatus = 400;
constexpr const char* kAllowedProtocols = "http,https";

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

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

struct WebDownloads::CurlMulti {
  // curl_multi_init initialises libcurl for the process on first use, on this (the main) thread.
  CURLM* handle = curl_multi_init();
  ~CurlMulti() { curl_multi_cleanup(handle); }
};

struct WebDownloads::Transfer {
  Id id = 0;
  std::string url;
  BodyDone done;
  /// Takes the result whole (the body moves on to the decoder) in place of `done`.
  std::function<void(DownloadResult&&)> take;
  EasyHandle easy;
  std::vector<uint8_t> body;
  std::size_t maxBytes = 0;
  bool overflowed = false;
  bool refused = false;
  char errorText[CURL_ERROR_SIZE] = {};

  static size_t write(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    if (t.body.size() + bytes > t.maxBytes) {
      t.overflowed = true;
      return 0;  // aborts the transfer
    }
    if (t.body.empty()) {
      // Room for the whole announced body at once: growing a large picture's buffer step by step
      // copies it over and over on the main loop.
      curl_off_t announced = -1;
      curl_easy_getinfo(t.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      if (announced > 0) t.body.reserve(std::min(static_cast<std::size_t>(announced), t.maxBytes));
    }
    t.body.insert(t.body.end(), data, data + bytes);
    return bytes;
  }
};

WebDownloads::WebDownloads(Log& log, DownloadLimits limits, Decode decode)
    : log_(log),
      limits_(limits),
      multi_(std::make_unique<CurlMulti>()),
      pictures_(limits.pictureCacheBytes),
      decoder_(std::make_unique<PictureDecoder>(std::move(decode))) {}

WebDownloads::~WebDownloads() {
  decoder_.reset();
  for (auto& t : transfers_)
    if (t->easy) curl_multi_remove_handle(multi_->handle, t->easy.get());
}

bool WebDownloads::allowedAddress(std::string_view url) {
  // libcurl reads the address as a C string: a NUL would silently fetch a shorter address.
  if (std::ranges::any_of(url, [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; })) return false;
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
  t.maxBytes = limits_.maxBytes;
  if (!allowedAddress(t.url) || !multi_->handle) {
    t.refused = true;
  } else {
    t.easy.reset(curl_easy_init());
    CURL* e = t.easy.get();
    if (!e) {
      t.refused = true;
    } else {
      curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects);
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.timeoutMs);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
      curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
      if (curl_multi_add_handle(multi_->handle, e) != CURLM_OK) t.refused = true;
    }
  }
  transfers_.push_back(std::move(transfer));
  return id;
}

WebDownloads::Id WebDownloads::fetchPicture(std::string url, PictureDone done) {
  const Id id = nextId_++;
  pictureDone_[id] = std::move(done);
  if (TexturePtr cached = pictures_.get(url)) {
    PictureResult hit;
    hit.ok = true;
    hit.url = std::move(url);
    hit.texture = std::move(cached);
    cacheHits_.emplace_back(id, std::move(hit));
    return id;
  }
  const int maxSide = limits_.maxPictureSide;
  return start(id, std::move(url), nullptr, [this, id, maxSide](DownloadResult&& r) {
    if (!r.ok) {
      PictureResult failed;
      failed.url = r.url;
      failed.error = r.error;
      finishPicture(id, failed);
      return;
    }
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
  if ((*it)->easy && !(*it)->refused) curl_multi_remove_handle(multi_->handle, (*it)->easy.get());
  transfers_.erase(it);
}

TexturePtr WebDownloads::picture(std::string_view url) { return pictures_.get(url); }

void WebDownloads::forgetPicture(std::string_view url) { pictures_.erase(url); }

std::size_t WebDownloads::pending() const { return transfers_.size() + decoding_.size() + cacheHits_.size(); }

void WebDownloads::poll() {
  pollTransfers();
  pickUpPictures();
}

void WebDownloads::pickUpPictures() {
  for (auto& [id, hit] : std::exchange(cacheHits_, {})) finishPicture(id, hit);
  if (decoding_.empty()) return;
  for (PictureDecoder::Finished& f : decoder_->takeFinished()) {
    if (!decoding_.erase(f.id)) continue;  // cancelled while it decoded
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
  PictureDone done = std::move(it->second);
  pictureDone_.erase(it);
  if (done) guarded(log_, picture.url, [&] { done(picture); });
}

void WebDownloads::pollTransfers() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_->handle, &running);

  std::vector<std::pair<std::unique_ptr<Transfer>, DownloadResult>> ended;
  auto take = [&](Transfer* which, DownloadResult result) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [which](const auto& t) { return t.get() == which; });
    if (it == transfers_.end()) return;
    ended.emplace_back(std::move(*it), std::move(result));
    transfers_.erase(it);
  };

  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_->handle, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) continue;
    DownloadResult r;
    r.url = t->url;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
    const CURLcode code = msg->data.result;
    if (t->overflowed || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "body larger than " + std::to_string(limits_.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      r.error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
    } else if (r.status >= kFirstErrorStatus) {
      r.error = "HTTP status " + std::to_string(r.status);
    } else {
      r.ok = true;
      r.body = std::move(t->body);
    }
    curl_multi_remove_handle(multi_->handle, msg->easy_handle);
    take(t, std::move(r));
  }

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
  if (bytes.empty() || !stbi_info_from_memory(data, length, &w, &h, &channels)) {
    picture.error = "not a picture";
    return picture;
  }
  if (w > maxSide || h > maxSide) {
    picture.error = "picture " + std::to_string(w) + " x " + std::to_string(h) + " exceeds " +
                    std::to_string(maxSide) + " pixels a side";
    return picture;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, kRgbaChannels);
  if (!pixels) {
    picture.error = std::string("picture does not decode: ") +
                    (stbi_failure_reason() ? stbi_failure_reason() : "unknown reason");
    return picture;
  }
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * h * kRgbaChannels);
  stbi_image_free(pixels);
  picture.texture = std::make_shared<Texture>(picture.url, w, h, std::move(rgba));
  picture.ok = true;
  return picture;
}

}  // namespace th
