/*
 * Follows a native ad from the host's JSON text to the screen and back to the host's reports.
 * Parsing and icon placement are tested as plain functions. For the view, a hand-built canvas
 * supplies the objects it fills, a message goes through the receiver, and the tests check
 * visibility, texts, picture slots and reported calls. Picture tests add a local HTTP server and
 * run frames until a download ends, because downloads finish in real time and not within the frame
 * that starts them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/net/WebDownloads.h"
#include "engine/ui/Canvas.h"
#include "game/publisher/services/ADCanvasIconInfo.h"
#include "game/publisher/services/ADCanvasInfo.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/publisher/services/PublisherFixture.h"

namespace game {
namespace {

// The position is the box centre measured from the chosen edge: offset plus half the box, signed
// to point into the screen. For a 100 by 50 box with offsets 10 and 20, right gives -(10 + 50) =
// -60 and bottom gives 20 + 25 = 45. In the middle the offsets are used as they are. On the 80 by
// 60 screen the limits are 80 - 50 = 30 and 60 - 25 = 35, so -60 and -45 become -30 and -35.
TEST(PositionAssayTest, EdgesOffsetsAndClamp) {
  struct Case {
    const char* h;
    const char* v;
    th::Vector2 screen;
    th::Vector2 anchor;
    th::Vector2 position;
  };
  const th::Vector2 big{1000, 1000};
  const Case cases[] = {
      {"right", "bottom", big, {1, 0}, {-60, 45}},
      {"left", "top", big, {0, 1}, {60, -45}},
      {"middle", "centre", big, {0.5f, 0.5f}, {10, 20}},
      // A screen barely larger than the box stops it at ±(screen − half the box).
      {"right", "top", {80, 60}, {1, 1}, {-30, -35}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.h) + "/" + c.v);
    const IconPlacement p = positionAssay({100, 50}, QRNIconAd{1, c.h, c.v, 10, 20}, c.screen);
    EXPECT_FLOAT_EQ(p.anchor.x, c.anchor.x);
    EXPECT_FLOAT_EQ(p.anchor.y, c.anchor.y);
    EXPECT_FLOAT_EQ(p.position.x, c.position.x);
    EXPECT_FLOAT_EQ(p.position.y, c.position.y);
  }
}

// A missing field takes an empty value: zero, false, an empty string or an empty list. A field
// that is present with the wrong type makes the whole message invalid, even deep inside one list
// entry, and so does text that breaks off.
TEST(NativeAdParseTest, AbsentFieldsAreEmptyAndBadInputGivesNone) {
  th::Log log;
  log.setSink([](const th::LogLine&) {});
  const auto partial = parseNativeAd(R"({"code":200,"adList":[{"adId":"a"}]})", log);
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->adList.at(0).adId, "a");
  EXPECT_EQ(partial->adList.at(0).creativeType, 0);
  EXPECT_TRUE(partial->adList.at(0).imgUrlList.empty());
  EXPECT_FALSE(partial->config.isTest);
  EXPECT_EQ(partial->icon.horizontal, "");

  EXPECT_FALSE(parseNativeAd(R"({"code":"200"})", log));
  EXPECT_TRUE(log.contains("wrong type"));
  EXPECT_FALSE(parseNativeAd(R"({"code":200,"adList":[{"creativeType":[5]}]})", log));
  EXPECT_FALSE(parseNativeAd("{\"code\":20", log));
  EXPECT_TRUE(log.contains("not a JSON object"));
  EXPECT_EQ(layoutFor(105), NativeLayout::TextOnly);
  EXPECT_EQ(layoutFor(108), NativeLayout::ThreePictures);
  EXPECT_EQ(layoutFor(42), NativeLayout::TextOnly);
}

// Builds the view's object tree by hand and assigns its references, so a test needs no prefab. The
// ad object starts hidden, which makes shown() true only after the view has opened it.
class NativeViewTest : public testing::PublisherFixture {
protected:
  static constexpr int kThreeSlots = 3;
  NativeViewTest() {
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    th::GameObject& canvas = w->createObject("NativeCanvas");
    canvas.addComponent<th::Canvas>();
    view = &canvas.addComponent<ADCanvasInfo>();
    auto child = [&](const char* name, th::GameObject& parent) -> th::GameObject& {
      th::GameObject& o = w->createObject(name, &parent.transform());
      o.addComponent<th::RectBox>();
      return o;
    };
    th::GameObject& ad = child("NativeAd", canvas);
    ad.setActive(false);
    view->NativeAd = ad;
    // Makes a group with one picture inside, fills the two references passed in, and returns the
    // group so that the three-picture layout can add its slots to it.
    auto picture = [&](const char* group, th::Ref<th::GameObject>& groupRef, th::Ref<th::RawImage>& image) {
      th::GameObject& g = child(group, ad);
      groupRef = g;
      image = child("Image", g).addComponent<th::RawImage>();
      return &g;
    };
    picture("Big", view->AdImageGroup, view->AdImage);
    picture("Small", view->AdSmallGroup, view->AdSmallImage);
    th::GameObject* three = picture("Three", view->AdThreeGroup, view->AdThreeGroupImage);
    // Three slots are made here; the case with four addresses relies on that number to have one
    // too many.
    for (int i = 0; i < kThreeSlots; ++i) view->AdThreeImages.emplace_back(child("Slot", *three).addComponent<th::RawImage>());
    picture("Video", view->AdVideoGroup, view->Advideo);
    view->AdTitle = child("Title", ad).addComponent<th::Text>();
    view->AdSourceText = child("Source", ad).addComponent<th::Text>();
    view->AdBtnText = child("BtnText", ad).addComponent<th::Text>();
    // One object carries both the box, which takes the size and position from the message, and the
    // image, whose alpha decides whether the button can be seen.
    th::GameObject& close = child("Close", ad);
    view->AdCloseBtn = *close.getComponent<th::RectBox>();
    view->AdCloseIcon = close.addComponent<th::Image>();
    // Lets the view start before a message arrives; the calls made meanwhile are then dropped from
    // the counts.
    w.frames(1);
    host->clearCalls();
  }

  // Builds a message with a single ad. nlohmann::json turns a list of pairs that start with a
  // string into an object, so the extra pair of braces around the ad is what makes adList an array
  // of one; without it the field would be an object. The config values differ from one another, so
  // a mixed-up width, height or position would show.
  std::string message(int code, int creativeType, const std::vector<std::string>& urls) {
    nlohmann::json j{{"code", code},
                     {"adList", {{{"adId", "ad-7"}, {"title", "T"}, {"source", "S"}, {"clickBtnTxt", "Go"},
                                  {"creativeType", creativeType}, {"imgUrlList", urls}}}},
                     {"config", {{"isTest", true}, {"closeBtnWidth", 30}, {"closeBtnHeight", 40},
                                 {"closePosX", 5}, {"closePosY", 6}}}};
    return j.dump();
  }
  /// Sends the message the way the host does: to the receiver, delivered at the end of the frame.
  void deliver(const std::string& json) {
    host->sendReply(kReceiverName, "callNaviteData", json);
    w.frames(1);
  }
  bool shown() const { return view->NativeAd->activeSelf(); }

  ADCanvasInfo* view = nullptr;
};

// Puts each value into each place and expects the whole message to be refused or read exactly. The
// bad values include the first integers beyond either end of the int range, 2147483648 and
// -2147483649, and the largest unsigned 64-bit number, which a plain narrowing would turn into -1.
// A fraction and a boolean are refused too, while 3.0 is accepted because its value is whole.
TEST(NativeAdParseTest, IntegerFieldsTakeOnlyWholeNumbersWithinIntRange) {
  const std::vector<std::string> bad = {"1e300", "3.5", "2147483648", "-2147483649", "18446744073709551615", "true",
                                        "-1e19"};
  const std::vector<std::pair<std::string, int>> good = {{"3.0", 3}, {"-2147483648", -2147483648}, {"2147483647", 2147483647}};
  // Every integer field of the message, reached by where it sits.
  const std::vector<std::pair<std::string, std::string>> places = {
      {R"({"code":)", "}"},
      {R"({"adList":[{"creativeType":)", "}]}"},
      {R"({"adList":[{"interactionType":)", "}]}"},
      {R"({"config":{"closePosY":)", "}}"},
      {R"({"config":{"closeBtnWidth":)", "}}"},
      {R"({"icon":{"type":)", "}}"},
      {R"({"icon":{"vertical_num":)", "}}"},
  };
  for (const auto& [before, after] : places) {
    for (const std::string& value : bad) {
      SCOPED_TRACE(before + value + after);
      // A fresh log for each combination, so the error found belongs to this value and not to an
      // earlier one.
      th::Log log;
      log.setSink([](const th::LogLine&) {});
      EXPECT_FALSE(parseNativeAd(before + value + after, log));
      EXPECT_TRUE(log.contains("whole number within int range")) << "the error names what was wrong";
    }
  }
  th::Log log;
  for (const auto& [value, expected] : good) {
    // The same number is placed at the top level and inside config, so both depths are checked in
    // one parse.
    const auto data = parseNativeAd(R"({"code":)" + value + R"(,"config":{"closePosX":)" + value + "}}", log);
    ASSERT_TRUE(data) << value;
    EXPECT_EQ(data->code, expected);
    EXPECT_EQ(data->config.closePosX, expected);
  }
}

// The message carries a complete ad of a type that would be shown with code 200, so the code alone
// stops it. The ad id stays empty as well.
TEST_F(NativeViewTest, Code404ShowsAndReportsNothing) {
  deliver(message(404, 5, {}));
  EXPECT_FALSE(shown());
  EXPECT_EQ(host->count("reportAdShow"), 0);
  EXPECT_TRUE(view->adId.empty());
}

// Type 5 is text only: the address in the message is ignored and num, which counts picture loads,
// stays 0. The close button takes its width of 30 as given, while closePosY 6 becomes -6.
TEST_F(NativeViewTest, TextOnlyCreativeShowsTextsAndReports) {
  deliver(message(200, 5, {"http://127.0.0.1:1/never.png"}));
  ASSERT_TRUE(shown());
  EXPECT_EQ(view->AdTitle->text, "T");
  EXPECT_EQ(view->AdSourceText->text, "S");
  EXPECT_EQ(view->AdBtnText->text, "Go");
  EXPECT_EQ(view->num, 0) << "type 5 loads no picture";
  EXPECT_EQ(view->AdCloseBtn->sizeDelta().x, 30);
  EXPECT_EQ(view->AdCloseBtn->anchoredPosition().y, -6);
  EXPECT_GT(view->AdCloseIcon->color.a, 0) << "test mode shows the close button";
  ASSERT_EQ(host->count("reportAdShow"), 1);
  EXPECT_EQ(host->callsTo("reportAdShow")[0].args, std::vector<std::string>{"ad-7"});
}

// A small picture is optional: with an empty address nothing is loaded, yet the ad is shown and
// reported. A big picture without an address fails the ad instead, as the next test shows.
TEST_F(NativeViewTest, SmallPictureWithEmptyAddressStillShows) {
  deliver(message(200, 107, {""}));
  EXPECT_TRUE(shown());
  EXPECT_EQ(view->num, 0);
  EXPECT_EQ(host->count("reportAdShow"), 1);
  EXPECT_TRUE(w->log().contains("[vanta] 加载SmallImage"));
}

// Nothing may be shown, remembered or reported when a required picture has no address or when
// there are more addresses than slots. The cases run on one view in turn, so a state left behind
// by one would fail the next.
TEST_F(NativeViewTest, FailingCreativesShowNothing) {
  struct Case {
    const char* name;
    int creativeType;
    std::vector<std::string> urls;
  };
  const Case cases[] = {
      {"big picture without address", 2, {""}},
      {"video poster without address", 9, {}},
      {"three pictures without addresses", 8, {}},
      {"more addresses than slots", 8, {"http://127.0.0.1:1/a", "http://127.0.0.1:1/b", "http://127.0.0.1:1/c",
                                        "http://127.0.0.1:1/d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    deliver(message(200, c.creativeType, c.urls));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(view->adId.empty());
    EXPECT_EQ(host->count("reportAdShow"), 0);
  }
}

// The code is 200, but the wrong type of adList makes the parse fail, so the view must not act on
// the part that was readable.
TEST_F(NativeViewTest, MalformedMessageShowsNothingAndLogs) {
  deliver(R"({"code":200,"adList":"nope"})");
  EXPECT_FALSE(shown());
  EXPECT_TRUE(w->log().contains("原生加载失败"));
  EXPECT_EQ(host->count("reportAdShow"), 0);
}

// The text group reports a click only while AdTextGroupBtn is set, so two calls give one report.
// Starting the download makes its own host call and adds no click. Closing hides the ad, reports
// it and clears the texts.
TEST_F(NativeViewTest, ClicksAndClosesReportWithTheAdId) {
  deliver(message(200, 5, {}));
  view->clickNativeTextGroup();
  EXPECT_EQ(host->count("reportAdClick"), 0) << "the text group is not a button in this ad";
  view->AdTextGroupBtn = true;
  view->clickNativeTextGroup();
  view->onNativeDownload();
  EXPECT_EQ(host->count("reportAdClick"), 1);
  EXPECT_EQ(host->count("startDownload"), 1);
  view->onNativeClose();
  EXPECT_FALSE(shown());
  EXPECT_EQ(host->count("reportAdclose"), 1);
  EXPECT_TRUE(view->AdTitle->text.empty());
}

// Adds a real server on the local machine. As a member of the derived class it is built after the
// world and destroyed before it.
class NativePictureTest : public NativeViewTest {
protected:
  // Runs one frame at a time with a short sleep, giving the download real time to progress, until
  // the condition holds or 20 seconds have passed. Running out of time does not fail the test by
  // itself, so callers must check the result afterwards.
  template <class F>
  void runUntil(F done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      w.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  th::testing::LocalHttpServer server;
};

// The ad is shown as soon as the load has begun, and the picture arrives some frames later. The
// second half checks ownership: the cache and the view each keep the picture alive, and it is
// freed when both have let go.
TEST_F(NativePictureTest, DownloadFromLocalServerFillsTheBigPicture) {
  // A 1x1 PNG.
  const unsigned char pngBytes[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                                    0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06,
                                    0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44,
                                    0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00,
                                    0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E,
                                    0x44, 0xAE, 0x42, 0x60, 0x82};
  // The length is passed explicitly because the image contains zero bytes, at which a plain C
  // string would end.
  server.route("/ad.png", {200, std::string(reinterpret_cast<const char*>(pngBytes), sizeof pngBytes), "", true, 0});
  const std::string url = server.url("/ad.png");
  deliver(message(200, 2, {url}));
  ASSERT_TRUE(shown());
  EXPECT_EQ(view->num, 1);
  runUntil([&] { return !view->AdImage->texture.empty(); });
  EXPECT_EQ(view->AdImage->texture, url);
  auto texture = w->system<th::WebDownloads>().picture(url);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 1);
  EXPECT_EQ(view->AdImage->picture, texture) << "the slot holds the picture it shows";
  EXPECT_TRUE(w->log().contains("图片加载完成"));

  // A weak pointer watches the picture without keeping it alive. Within this test the name hides
  // the fixture's shown() method.
  const std::weak_ptr<th::Texture> shown = texture;
  // The test's own reference has to go first, or the picture could never expire below.
  texture.reset();
  w->system<th::WebDownloads>().forgetPicture(url);
  EXPECT_FALSE(shown.expired()) << "out of the cache, the view still shows it";
  view->onNativeClose();
  EXPECT_FALSE(view->AdImage->picture);
  EXPECT_TRUE(shown.expired()) << "no view shows it and the cache let it go: it is freed";
}

// A failed download does not take the ad away: it stays shown with an empty slot, and the log
// names the address. The three addresses fail in different ways: a scheme other than HTTP, a path
// without a route, and a body over the size limit.
TEST_F(NativePictureTest, RefusedMissingAndOversizedPicturesLeaveTheSlotEmpty) {
  const std::size_t cap = th::DownloadLimits::kDefaultMaxBytes;
  // One byte more than the default limit, the smallest body that must be refused.
  server.route("/huge.png", {200, std::string(cap + 1, 'x'), "", true, 0});
  for (const std::string& url : {std::string("ftp://127.0.0.1/ad.png"), server.url("/missing.png"), server.url("/huge.png")}) {
    SCOPED_TRACE(url);
    // Without this, the completion line of the previous address would end the wait at once.
    w->log().clear();
    deliver(message(200, 2, {url}));
    ASSERT_TRUE(shown());
    // Waits for the part of the line that comes before the result, so a success would end the wait
    // too and then fail the check that follows.
    runUntil([&] { return w->log().contains("请求完毕"); });
    EXPECT_TRUE(w->log().contains("请求完毕False"));
    EXPECT_TRUE(w->log().contains(url));
    EXPECT_TRUE(view->AdImage->texture.empty());
  }
}

// The fixture has an ad view but no icon view, so hiding the icon logs a missing view and hiding
// the ad does not. After the ad view is destroyed, ad data logs it as missing too. The icon's line
// has ICON in the middle of the phrase, so it cannot match the search for the other line.
TEST_F(NativeViewTest, ReceiverLogsAMissingViewOnlyWhenNoneListens) {
  receiverObject->sendMessage(ClientIdeMessage::kHideIconNavite);
  EXPECT_TRUE(w->log().contains("请添加ICON广告预制体"));
  receiverObject->sendMessage(ClientIdeMessage::kHideNavite);
  EXPECT_FALSE(w->log().contains("请添加广告预制体"));
  w->destroy(view->gameObject());
  // Lets the destruction take effect, so that the view no longer listens when the data is sent.
  w.frames(1);
  receiverObject->sendMessage(ClientIdeMessage::kCallNaviteData, std::string(R"({"code":200})"));
  EXPECT_TRUE(w->log().contains("接受到调用命令"));
  EXPECT_TRUE(w->log().contains("请添加广告预制体"));
}

}  // namespace
}  // namespace game
