/*
 * Runs each transfer as a libcurl easy handle on one shared multi handle, with no thread of its
 * own: data moves only while poll is called. start configures the handle, Easy::write gathers the
 * body as it arrives, and poll turns finished handles into results and destroys them. libcurl
 * keeps raw pointers into each Easy, so an Easy must stay at one address until its handle is
 * removed.
 */
#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/net/detail/Transport.h"

namespace th::detail {

namespace {

constexpr const char* kAllowedProtocols = "http,https";

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct Easy {
  uint64_t id = 0;
  std::string url;
  EasyHandle handle;
  std::vector<uint8_t> body;
  std::size_t maxBytes = 0;
  bool overflowed = false;
  char errorText[CURL_ERROR_SIZE] = {};

  static size_t write(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Easy*>(self);
    const size_t bytes = size * count;
    // The cap itself is allowed: with 4194000 bytes held and a cap of 4194304, a chunk of 304 fits
    // and one of 305 aborts. The flag lets poll report the size and not libcurl's write error.
    if (t.body.size() + bytes > t.maxBytes) {
      t.overflowed = true;
      return 0;  // aborts the transfer
    }
    if (t.body.empty()) {
      // Room for the whole announced body at once: growing a large picture's buffer step by step
      // copies it over and over on the main loop.
      curl_off_t announced = -1;
      curl_easy_getinfo(t.handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      // An unknown length is not positive and reserves nothing. The cap bounds what a server's
      // announcement can make us allocate.
      if (announced > 0) t.body.reserve(std::min(static_cast<std::size_t>(announced), t.maxBytes));
    }
    t.body.insert(t.body.end(), data, data + bytes);
    return bytes;
  }
};

}  // namespace

struct Transport::Impl {
  explicit Impl(const DownloadLimits& l) : limits(l) {}
  ~Impl() {
    // Handles leave the multi handle before they are cleaned up, and the multi handle itself goes
    // last.
    for (auto& [id, easy] : running) curl_multi_remove_handle(multi, easy->handle.get());
    running.clear();
    curl_multi_cleanup(multi);
  }

  const DownloadLimits limits;
  // curl_multi_init initialises libcurl for the process on first use, on this (the main) thread.
  CURLM* multi = curl_multi_init();
  std::map<uint64_t, std::unique_ptr<Easy>> running;
};

Transport::Transport(const DownloadLimits& limits) : impl_(std::make_unique<Impl>(limits)) {}

Transport::~Transport() = default;

bool Transport::start(uint64_t id, const std::string& url) {
  if (!impl_->multi) return false;
  auto easy = std::make_unique<Easy>();
  easy->id = id;
  easy->url = url;
  easy->maxBytes = impl_->limits.maxBytes;
  easy->handle.reset(curl_easy_init());
  CURL* e = easy->handle.get();
  if (!e) return false;
  const DownloadLimits& limits = impl_->limits;
  curl_easy_setopt(e, CURLOPT_URL, easy->url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  // Redirects are held to the same schemes, since allowedAddress only saw the first address.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  // Stops a body whose announced length is too large; Easy::write counts the bytes when no length
  // was announced.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // Keeps libcurl from using signals for timeouts, which do not mix with a program that has other
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Easy::write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, easy.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, easy->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, easy.get());
  // On failure the local `easy` cleans its handle up on return, and `running` has no entry to
  // undo.
  if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) return false;
  impl_->running[id] = std::move(easy);
  return true;
}

void Transport::cancel(uint64_t id) {
  auto it = impl_->running.find(id);
  if (it == impl_->running.end()) return;
  // Must precede the erase, which destroys the handle.
  curl_multi_remove_handle(impl_->multi, it->second->handle.get());
  impl_->running.erase(it);
}

std::vector<Transport::Ended> Transport::poll() {
  std::vector<Ended> ended;
  if (impl_->running.empty()) return ended;
  int running = 0;
  // Does whatever can be done now and returns without waiting for the network.
  curl_multi_perform(impl_->multi, &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Easy* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) continue;
    long status = 0;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    // Copied out because removing the handle below invalidates `msg`.
    const CURLcode code = msg->data.result;
    std::string error;
    // The transfer's own text is more specific than the general one for the code, but it may be
    // empty.
    if (code != CURLE_OK) error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
    const bool tooLarge = t->overflowed || code == CURLE_FILESIZE_EXCEEDED;
    ended.push_back({t->id, transferResult(t->url, status, tooLarge, std::move(error), std::move(t->body),
                                           impl_->limits.maxBytes)});
    curl_multi_remove_handle(impl_->multi, msg->easy_handle);
    // Destroys `t` and its handle, so it comes after their last use.
    impl_->running.erase(t->id);
  }
  return ended;
}

}  // namespace th::detail
