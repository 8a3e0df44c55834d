#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <utility>

#include "engine/net/detail/Transport.h"

// Emscripten 3.1.6's fetch_close frees the record but leaves the browser's request running.
// clang-format off
EM_JS(void, th_abort_fetch, (unsigned id), {
  if (typeof Fetch !== 'undefined' && Fetch.xhrs[id - 1]) Fetch.xhrs[id - 1].abort();
});
// clang-format on

namespace th::detail {

namespace {

/// One fetch under way. Emscripten's fetch writes into its record until the request ends, so a
/// record is only closed once the request ended or was aborted.
struct Request {
  uint64_t id = 0;
  std::string url;
  emscripten_fetch_t* fetch = nullptr;
  std::size_t maxBytes = 0;
  double startedMs = 0;
  bool ended = false;
  bool tooLarge = false;
  std::string error;
  long status = 0;
  std::vector<uint8_t> body;
};

/// Stops the browser's request behind `fetch` and frees the record.
void abortAndClose(emscripten_fetch_t* fetch) {
  fetch->userData = nullptr;
  th_abort_fetch(fetch->id);
  emscripten_fetch_close(fetch);
}

}  // namespace

struct Transport::Impl {
  explicit Impl(const DownloadLimits& l) : limits(l) {}
  ~Impl() {
    for (auto& [id, request] : running)
      if (request->fetch) abortAndClose(request->fetch);
  }

  static void succeeded(emscripten_fetch_t* fetch) {
    auto* r = static_cast<Request*>(fetch->userData);
    if (!r) return;
    r->status = fetch->status;
    if (fetch->numBytes > r->maxBytes)
      r->tooLarge = true;
    else
      r->body.assign(fetch->data, fetch->data + fetch->numBytes);
    end(*r, fetch);
  }

  static void failed(emscripten_fetch_t* fetch) {
    auto* r = static_cast<Request*>(fetch->userData);
    if (!r) return;
    r->status = fetch->status;
    // An error status is reported as one; status 0 means the browser got no answer.
    if (fetch->status == 0) r->error = "no response (network error, refused by the browser or timed out)";
    end(*r, fetch);
  }

  static void progressed(emscripten_fetch_t* fetch) {
    auto* r = static_cast<Request*>(fetch->userData);
    if (r && fetch->totalBytes > r->maxBytes) r->tooLarge = true;
  }

  static void end(Request& r, emscripten_fetch_t* fetch) {
    r.ended = true;
    r.fetch = nullptr;
    emscripten_fetch_close(fetch);
  }

  const DownloadLimits limits;
  std::map<uint64_t, std::unique_ptr<Request>> running;
};

Transport::Transport(const DownloadLimits& limits) : impl_(std::make_unique<Impl>(limits)) {}

Transport::~Transport() = default;

bool Transport::start(uint64_t id, const std::string& url) {
  auto request = std::make_unique<Request>();
  request->id = id;
  request->url = url;
  request->maxBytes = impl_->limits.maxBytes;
  request->startedMs = emscripten_get_now();
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(impl_->limits.timeoutMs);
  attr.userData = request.get();
  attr.onsuccess = &Impl::succeeded;
  attr.onerror = &Impl::failed;
  attr.onprogress = &Impl::progressed;
  Request* r = request.get();
  impl_->running[id] = std::move(request);
  // The fetch may end within the call, when the browser refuses the address at once.
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  if (!fetch) {
    impl_->running.erase(id);
    return false;
  }
  if (!r->ended) r->fetch = fetch;
  return true;
}

void Transport::cancel(uint64_t id) {
  auto it = impl_->running.find(id);
  if (it == impl_->running.end()) return;
  if (it->second->fetch) abortAndClose(it->second->fetch);
  impl_->running.erase(it);
}

std::vector<Transport::Ended> Transport::poll() {
  std::vector<Ended> ended;
  const double now = emscripten_get_now();
  for (auto it = impl_->running.begin(); it != impl_->running.end();) {
    Request& r = *it->second;
    // The size and time caps end a request the browser would otherwise run on.
    if (!r.ended && (r.tooLarge || now - r.startedMs > static_cast<double>(impl_->limits.timeoutMs))) {
      if (!r.tooLarge) r.error = "timed out after " + std::to_string(impl_->limits.timeoutMs) + " ms";
      abortAndClose(r.fetch);
      r.fetch = nullptr;
      r.ended = true;
    }
    if (!r.ended) {
      ++it;
      continue;
    }
    ended.push_back({r.id, transferResult(std::move(r.url), r.status, r.tooLarge, std::move(r.error), std::move(r.body),
                                          impl_->limits.maxBytes)});
    it = impl_->running.erase(it);
  }
  return ended;
}

}  // namespace th::detail
