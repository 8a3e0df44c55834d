/*
 * Decodes and frees pictures away from the caller's thread, with one mutex-guarded Shared record
 * as the meeting point. A submitted job waits in a queue until run wakes and decodeNext takes it,
 * decodes it and files the result for takeFinished to collect. Deleters of finished pictures send
 * dead textures back through the same record. Without a worker, takeFinished runs decodeNext
 * itself.
 */
#include "engine/net/PictureDecoder.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace th {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

/// What the worker, the main loop and the pictures' deleters share.
struct PictureDecoder::Shared {
  struct Job {
    uint64_t id = 0;
    std::string url;
    std::vector<uint8_t> bytes;
    int maxSide = 0;
  };

  explicit Shared(Decode d) : decode(std::move(d)) {}

  const Decode decode;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::vector<Finished> finished;
  /// Pictures let go, waiting for the worker to free them.
  std::vector<std::unique_ptr<Texture>> released;
  /// False once the worker is gone: deleters then free in place.
  bool open = true;
  bool stopping = false;

  /// The same picture, now freed through the worker when its last holder lets go.
  static TexturePtr freedByWorker(const std::shared_ptr<Shared>& shared, Texture picture) {
    // The pointer back is weak because a picture lying in `finished` would otherwise keep Shared
    // alive in a cycle. When Shared is gone or closed, `owned` frees the texture here, after the
    // lock is dropped.
    return TexturePtr(new Texture(std::move(picture)), [weak = std::weak_ptr<Shared>(shared)](Texture* dead) {
      std::unique_ptr<Texture> owned(dead);
      if (const auto s = weak.lock()) {
        std::scoped_lock lock(s->mutex);
        if (s->open) {
          s->released.push_back(std::move(owned));
          s->wake.notify_one();
        }
      }
    });
  }
};

PictureDecoder::PictureDecoder(Decode decode) : shared_(std::make_shared<Shared>(std::move(decode))) {
  if (kThreads) worker_ = std::thread([shared = shared_] { run(shared); });
}

PictureDecoder::~PictureDecoder() {
  {
    std::scoped_lock lock(shared_->mutex);
    // Both flags change under the mutex, so the worker cannot test them, miss the change and then
    // sleep through the notify.
    shared_->open = false;
    shared_->stopping = true;
  }
  shared_->wake.notify_one();
  if (worker_.joinable()) worker_.join();
}

void PictureDecoder::submit(uint64_t id, std::string url, std::vector<uint8_t> bytes, int maxSide) {
  {
    std::scoped_lock lock(shared_->mutex);
    shared_->jobs.push_back({id, std::move(url), std::move(bytes), maxSide});
  }
  shared_->wake.notify_one();
}

std::vector<PictureDecoder::Finished> PictureDecoder::takeFinished() {
  if (!worker_.joinable()) decodeNext(shared_);
  std::scoped_lock lock(shared_->mutex);
  return std::exchange(shared_->finished, {});
}

void PictureDecoder::run(const std::shared_ptr<Shared>& shared) {
  Shared& s = *shared;
  while (true) {
    {
      std::unique_lock lock(s.mutex);
      s.wake.wait(lock, [&] { return s.stopping || !s.jobs.empty() || !s.released.empty(); });
      // Tested before the queue is looked at, which is how jobs still waiting get dropped.
      if (s.stopping) return;
    }
    decodeNext(shared);
  }
}

void PictureDecoder::decodeNext(const std::shared_ptr<Shared>& shared) {
  Shared& s = *shared;
  std::vector<std::unique_ptr<Texture>> released;
  std::optional<Shared::Job> job;
  {
    std::scoped_lock lock(s.mutex);
    released = std::exchange(s.released, {});
    if (!s.jobs.empty()) {
      job = std::move(s.jobs.front());
      s.jobs.pop_front();
    }
  }
  // Freed outside the lock, so a slow free does not hold up submit, takeFinished or another
  // deleter.
  released.clear();
  // The wake may have been for released pictures alone.
  if (!job) return;
  Finished done{job->id, {}};
  try {
    done.picture = s.decode(job->url, job->bytes, job->maxSide);
    // The pixels move into a new Texture with the custom deleter, so a Decode function must not
    // keep using the texture it returned.
    if (done.picture.texture) done.picture.texture = Shared::freedByWorker(shared, std::move(*done.picture.texture));
  } catch (const std::exception& e) {
    done.picture = {};
    done.picture.url = job->url;
    done.picture.error = std::string("picture does not decode: ") + e.what();
  }
  std::scoped_lock lock(s.mutex);
  s.finished.push_back(std::move(done));
}

}  // namespace th
