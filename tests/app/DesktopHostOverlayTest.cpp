/*
 * Draws the desktop host's overlay onto a recording painter and checks the result by the texts and
 * rectangles it receives. Calls go to the host by name, as with the video and the alert, and the
 * overlay shows the state they leave. Pointer presses are injected into the input system and need
 * a world step and another draw before the outcome is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DesktopHostOverlay.h"
#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Input.h"
#include "engine/render/gl/GlRenderer.h"

namespace {

/// Keeps what the overlay drew, as text and rectangles, in place of the GL painter.
class Canvas : public th::OverlayPainter {
public:
  struct Box {
    float x, y, w, h;
  };
  std::vector<std::string> texts;
  std::vector<Box> boxes;

  int width() const override { return 1280; }
  int height() const override { return 720; }
  // Boxes are kept in drawing order, which the close-button test depends on.
  void quad(float x, float y, float w, float h, th::Color, const th::TexturePtr&) override { boxes.push_back({x, y, w, h}); }
  void triangles(std::span<const th::OverlayVertex>, const th::TexturePtr&) override {}
  float text(std::string_view utf8, float, float, int, th::Color, th::FontFace) override {
    texts.emplace_back(utf8);
    return 0;
  }
  float measure(std::string_view utf8, int pixelSize, th::FontFace) override {
    // Half the pixel size per byte, whatever the glyph: "abcd" at 20 pixels measures 40.
    // Multi-byte characters therefore count as wider.
    return static_cast<float>(utf8.size() * pixelSize) / 2;
  }
  float lineHeight(int pixelSize) const override { return static_cast<float>(pixelSize); }
};

// Members are built in declaration order: the host needs the world's log, and the overlay needs
// both host and input.
struct OverlayFixture : ::testing::Test {
  th::World world;
  th::DesktopHost host{th::DesktopHost::defaultFolder(), world.log()};
  th::Input& input = world.addSystem<th::Input>();
  app::DesktopHostOverlay overlay{host, input};

  void playVideo() {
    const std::vector<std::string> args{"coins"};
    host.call("ADShowVideo", args);
  }
};

TEST_F(OverlayFixture, VideoShowsItsCountdownAndTheCloseButtonClosesIt) {
  playVideo();
  ASSERT_TRUE(host.videoShowing());
  Canvas canvas;
  overlay.draw(canvas);
  bool countdown = false;
  for (const auto& t : canvas.texts) countdown |= t.rfind("Reward in ", 0) == 0;
  EXPECT_TRUE(countdown);
  // The close button is taken to be the last rectangle drawn, so drawing another one after it
  // would send the press to the wrong place.
  const Canvas::Box close = canvas.boxes.back();

  input.injectPointerDown(0, {close.x + close.w / 2, close.y + close.h / 2});
  world.step(0.016f);
  Canvas next;
  overlay.draw(next);
  EXPECT_FALSE(host.videoShowing());
}

TEST_F(OverlayFixture, APressElsewhereLeavesTheVideoPlaying) {
  playVideo();
  // The middle of the 1280 by 720 canvas, which must lie outside the close button.
  input.injectPointerDown(0, {640, 360});
  world.step(0.016f);
  Canvas canvas;
  overlay.draw(canvas);
  EXPECT_TRUE(host.videoShowing());
}

TEST_F(OverlayFixture, AlertsShowAsToasts) {
  const std::vector<std::string> args{"今日已签到!"};
  host.call("ADShowAlert", args);
  Canvas canvas;
  overlay.draw(canvas);
  // Exactly one text also shows that no video countdown is drawn beside the toast.
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0], "今日已签到!");
}

}  // namespace
