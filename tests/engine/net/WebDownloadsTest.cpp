/*
 * Exercises WebDownloads and PictureCache against an HTTP server on the loopback address. A fetch
 * only registers a callback; downloads advance and completions run when the world is stepped or
 * poll() is called, so the tests loop until a flag set by the callback turns true. The fixture's
 * downloads use very small limits, while tests that need other limits or their own decoder build a
 * separate WebDownloads and poll it themselves. Request counts, log lines and weak texture
 * pointers show what happened behind the results.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <cstdlib>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/PictureCache.h"
#include "engine/net/WebDownloads.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace th {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kTestMaxBytes = 2048;
constexpr int kTestMaxSide = 32;
constexpr long kTestTimeoutMs = 300;

// Makes a PNG of one opaque colour. The red value of 200 is what the decoding test looks for in
// the first pixel.
std::string png(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 200;
    rgba[i + 1] = 10;
    rgba[i + 2] = 30;
    rgba[i + 3] = 255;
  }
  std::string out;
  // The writer hands its output to the callback, possibly in several pieces, so each piece is
  // appended to the string passed as context.
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

class WebDownloadsTest : public ::testing::Test {
protected:
  WebDownloadsTest() {
    // A proxy from the environment must never see the local test server.
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    // The sink drops the output, but the tests can still search the log with contains().
    world.log().setSink([](const LogLine&) {});
    DownloadLimits limits;
    limits.maxBytes = kTestMaxBytes;
    limits.maxPictureSide = kTestMaxSide;
    limits.timeoutMs = kTestTimeoutMs;
    downloads = &world.addSystem<WebDownloads>(world.log(), limits);
    server.route("/pic.png", {200, png(4, 2), "Content-Type: image/png\r\n", true, 0});
  }

  /// Steps frames until `done` holds; a generous wall-clock bound keeps a broken run from hanging.
  template <class F>
  void runUntil(F done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Reaching the time limit only ends the loop and reports nothing, so callers must check their
    // condition afterwards. The short sleep leaves the transfer time to progress instead of
    // spinning.
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      world.step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  /// The same for a WebDownloads of the test's own, outside the world.
  template <class F>
  static void pollUntil(WebDownloads& web, F done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      web.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Turns the callback interface into a blocking call: it steps the world until the completion has
  // copied its result. Only failing to finish is an error here; a finished download with ok false
  // is for the caller to judge.
  PictureResult picture(const std::string& url) {
    bool finished = false;
    PictureResult got;
    downloads->fetchPicture(url, [&](const PictureResult& r) {
      got = r;
      finished = true;
    });
    runUntil([&] { return finished; });
    EXPECT_TRUE(finished) << url;
    return got;
  }

  World world;
  WebDownloads* downloads = nullptr;
  testing::LocalHttpServer server;
};

TEST_F(WebDownloadsTest, PictureFromLocalServerDecodesOnTheMainLoop) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  bool finished = false;
  PictureResult got;
  downloads->fetchPicture(server.url("/pic.png"), [&](const PictureResult& r) {
    ranOn = std::this_thread::get_id();
    got = r;
    finished = true;
  });
  // Checked before the first step, so a completion called from inside fetchPicture itself would
  // show up here.
  EXPECT_FALSE(finished) << "completions wait for a poll";
  runUntil([&] { return finished; });
  ASSERT_TRUE(got.ok) << got.error;
  EXPECT_EQ(ranOn, mainThread);
  ASSERT_TRUE(got.texture);
  EXPECT_EQ(got.texture->width(), 4);
  EXPECT_EQ(got.texture->height(), 2);
  EXPECT_EQ(got.texture->pixels()[0], 200);
  EXPECT_EQ(downloads->pending(), 0u);
}

TEST_F(WebDownloadsTest, PicturesDecodeOffTheMainLoopAndOnlyTheirCompletionRunsOnIt) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Set on the decoding thread and read on this one. decodedOn is written before it and read only
  // after it was seen true, so that plain variable needs no lock.
  std::atomic<bool> decodeStarted = false;
  std::thread::id decodedOn;
  // The decoder waits for the promise, which holds the picture in its decoding stage for as long
  // as the test wants. This object is declared after the variables the decoder captures by
  // reference, so it is destroyed before them. The empty limits argument means the defaults apply,
  // not the fixture's.
  WebDownloads blocking(world.log(), {}, [&](std::string url, const std::vector<uint8_t>& bytes, int maxSide) {
    decodedOn = std::this_thread::get_id();
    decodeStarted = true;
    // Bounded, so that a decode run inside poll() fails the test rather than hanging it.
    released.wait_for(std::chrono::seconds(10));
    return WebDownloads::decodePicture(std::move(url), bytes, maxSide);
  });
  bool finished = false;
  std::thread::id completedOn;
  PictureResult got;
  blocking.fetchPicture(server.url("/pic.png"), [&](const PictureResult& r) {
    completedOn = std::this_thread::get_id();
    got = r;
    finished = true;
  });
  pollUntil(blocking, [&] { return decodeStarted.load(); });
  ASSERT_TRUE(decodeStarted);
  // The decoder is still held here, so these polls show that polling neither waits for it nor
  // completes the picture early.
  for (int i = 0; i < 5; ++i) blocking.poll();
  EXPECT_FALSE(finished) << "polls go on while the picture decodes";
  EXPECT_EQ(blocking.pending(), 1u);
  release.set_value();
  pollUntil(blocking, [&] { return finished; });
  ASSERT_TRUE(got.ok) << got.error;
  EXPECT_NE(decodedOn, std::this_thread::get_id());
  EXPECT_EQ(completedOn, std::this_thread::get_id());
  // Once completed, the picture can be looked up by its address and is the same texture object,
  // not a second decode.
  EXPECT_EQ(blocking.picture(server.url("/pic.png")), got.texture);
  EXPECT_EQ(blocking.pending(), 0u);
}

TEST_F(WebDownloadsTest, CacheKeepsTheRecentPicturesWithinItsBytesAndViewsKeepTheirOwn) {
  // Room for two 4 x 2 pictures.
  const std::size_t pictureBytes = 4 * 2 * 4;
  PictureCache cache(2 * pictureBytes);
  // A side of 4 gives 4 x 2 pixels, or 32 bytes at four bytes each. A side of 8 gives 8 x 8, or
  // 256 bytes, which exceeds the cache's 64.
  auto make = [](int side) {
    const std::string bytes = png(side, side == 8 ? 8 : 2);
    return WebDownloads::decodePicture("p", std::vector<uint8_t>(bytes.begin(), bytes.end()), 8).texture;
  };
  TexturePtr a = make(4), b = make(4), c = make(4);
  ASSERT_EQ(PictureCache::bytesOf(*a), pictureBytes);
  // Weak pointers watch whether the textures are alive without keeping them so.
  const std::weak_ptr<Texture> weakA = a, weakB = b;
  cache.put("a", a);
  cache.put("b", b);
  // Reading a makes b the oldest entry. Adding c would bring the total to 96 bytes against 64, so
  // b has to go.
  EXPECT_EQ(cache.get("a"), a) << "a is now the most recent";
  cache.put("c", c);
  EXPECT_EQ(cache.peek("b"), nullptr) << "the least recently used went";
  EXPECT_EQ(cache.peek("a"), a);
  EXPECT_EQ(cache.peek("c"), c);
  EXPECT_EQ(cache.bytes(), 2 * pictureBytes);
  // The cache has already let go of b, so this was the last owner.
  b.reset();
  EXPECT_TRUE(weakB.expired()) << "out of the cache and shown nowhere: freed";
  a.reset();
  EXPECT_FALSE(weakA.expired()) << "still cached";
  // Refusing the large picture must not push out the others either: a and c stay, hence the size
  // of 2.
  cache.put("big", make(8));
  EXPECT_EQ(cache.peek("big"), nullptr) << "a picture larger than the whole cache is not kept";
  EXPECT_EQ(cache.size(), 2u);
}

TEST_F(WebDownloadsTest, DistinctAddressesCostNoMoreThanTheCacheHolds) {
  constexpr int kPictures = 6;
  const std::size_t pictureBytes = 4 * 2 * 4;
  DownloadLimits limits;
  // Six pictures of 32 bytes come to 192, while the cache may hold 64, so four must be dropped
  // along the way.
  limits.pictureCacheBytes = 2 * pictureBytes;
  WebDownloads small(world.log(), limits);
  std::vector<std::weak_ptr<Texture>> made;
  for (int i = 0; i < kPictures; ++i) {
    bool finished = false;
    const std::string path = "/pic" + std::to_string(i) + ".png";
    server.route(path, {200, png(4, 2), "", true, 0});
    small.fetchPicture(server.url(path), [&](const PictureResult& r) {
      // Stored as a weak pointer, so that this list does not keep the pictures in memory and spoil
      // the count below.
      made.push_back(r.texture);
      finished = true;
    });
    pollUntil(small, [&] { return finished; });
    ASSERT_TRUE(finished);
  }
  EXPECT_LE(small.pictureCache().bytes(), limits.pictureCacheBytes);

  // A cached address is answered from the cache, in a later poll, without a request.
  const int requests = server.requests();
  PictureResult again;
  bool finished = false;
  // This is the last picture fetched in the loop, so it must still be cached. The request count
  // staying the same shows that the server was not asked again.
  small.fetchPicture(server.url("/pic5.png"), [&](const PictureResult& r) {
    again = r;
    finished = true;
  });
  EXPECT_FALSE(finished);
  pollUntil(small, [&] { return finished; });
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(again.texture, made.back().lock());
  EXPECT_EQ(server.requests(), requests);
  // The strong pointer in again does not raise the count, because it shares the texture the cache
  // holds for the last address.
  const auto alive = std::ranges::count_if(made, [](const auto& p) { return !p.expired(); });
  EXPECT_EQ(alive, 2) << "only the two most recent pictures are still in memory";
  EXPECT_FALSE(made.back().expired());
}

// One row of the failure table: the route is installed at path and fetched, and reason must occur
// somewhere in the resulting error text.
struct FailureCase {
  const char* name;
  std::string path;
  testing::LocalHttpServer::Route route;
  const char* reason;
};

TEST_F(WebDownloadsTest, FailuresLeaveNoPictureAndLogTheAddress) {
  // One byte over the limit: 2049 against 2048. It is served once with Content-Length and once
  // without, where the excess only shows as the bytes arrive. The wide picture is likewise 33
  // pixels against 32, and the slow route waits 900 ms against a timeout of 300.
  const std::string oversized(kTestMaxBytes + 1, 'x');
  const std::vector<FailureCase> cases = {
      {"not found", "/missing", {404, "gone", "", true, 0}, "HTTP status 404"},
      {"declared too large", "/big", {200, oversized, "", true, 0}, "larger than"},
      {"streamed too large", "/stream", {200, oversized, "", false, 0}, "larger than"},
      {"picture too wide", "/wide.png", {200, png(kTestMaxSide + 1, 1), "", true, 0}, "exceeds"},
      {"not a picture", "/text", {200, "hello", "", true, 0}, "not a picture"},
      {"redirect to a file", "/redirect", {302, "", "Location: file:///etc/hostname\r\n", true, 0}, ""},
      {"too slow", "/slow", {200, png(2, 2), "", true, 3 * static_cast<int>(kTestTimeoutMs)}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.route(c.path, c.route);
    // Cleared for each case, so a match below can only come from this download.
    world.log().clear();
    const PictureResult got = picture(server.url(c.path));
    EXPECT_FALSE(got.ok);
    EXPECT_FALSE(got.texture);
    EXPECT_NE(got.error.find(c.reason), std::string::npos) << got.error;
    EXPECT_TRUE(world.log().contains(server.url(c.path)));
  }
}

TEST_F(WebDownloadsTest, RefusedAddressesNeverReachTheNetwork) {
  for (const std::string url : {"ftp://127.0.0.1/pic.png", "file:///etc/hostname", "", "http:///pic.png",
                                "gopher://127.0.0.1/"}) {
    SCOPED_TRACE(url);
    world.log().clear();
    const PictureResult got = picture(url);
    EXPECT_FALSE(got.ok);
    EXPECT_NE(got.error.find("refused"), std::string::npos);
    EXPECT_TRUE(world.log().contains("refused"));
  }
  // The explicit length of 7 keeps the leading NUL, at which a plain C string would end. Both
  // addresses begin with a route that exists, so cutting them at the control character would fetch
  // a picture and raise the request count checked below.
  for (const std::string& url : {server.url("/pic.png") + std::string("\0/other", 7), server.url("/pic.png\r\nX: y")}) {
    world.log().clear();
    const PictureResult got = picture(url);
    EXPECT_FALSE(got.ok) << "an address with a control character is refused, not cut short";
    EXPECT_TRUE(world.log().contains("refused"));
  }
  EXPECT_EQ(server.requests(), 0);
  // The scheme is accepted whatever its letter case.
  EXPECT_TRUE(WebDownloads::allowedAddress("HTTPS://example.org/a.png"));
}

TEST_F(WebDownloadsTest, CancelledDownloadNeverCompletes) {
  bool ran = false;
  const auto id = downloads->fetch(server.url("/pic.png"), [&](const DownloadResult&) { ran = true; });
  downloads->cancel(id);
  // Cancelling takes effect at once, without a poll.
  EXPECT_EQ(downloads->pending(), 0u);
  bool other = false;
  // A second download of the same address gives the cancelled one time to show itself: had it
  // stayed alive, ran could be set while this one completes.
  downloads->fetch(server.url("/pic.png"), [&](const DownloadResult& r) { other = r.ok; });
  runUntil([&] { return other; });
  EXPECT_TRUE(other);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace th
