/*
 * Draws canvases of images, text and fills through the GL renderer and checks where they land,
 * what covers what and how many draw calls they take. The fixture adds an event system, which is
 * told the screen's size, and a texture library that resolves sprite names and addresses. Tests
 * build a canvas, hang graphics on it, then call frame(), which steps the world once and returns
 * the pixels; draw-call counts refer to that same frame. Positions are canvas units from the
 * centre with y up, so a point (x, y) lands on screen at (320 + x / 2, 180 + y / 2).
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextureLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "tests/engine/render/GlFixture.h"

namespace th {
namespace {

// Levels out of 255 that a channel may be off and still match; a pixel also counts as dark when
// its channels all lie below this.
constexpr int kTolerance = 40;

/// UI on a 640 x 360 window whose canvas is designed for 1280 x 720 (scale 0.5), with the
/// game's sprite folder.
class GlUi : public GlWorld {
protected:
  // A skip or a fatal failure in the base SetUp returns only from that function, so control comes
  // back here with gl still null and the rest has to be passed over.
  void SetUp() override {
    GlWorld::SetUp();
    if (!gl) return;
    events = &world.addSystem<EventSystem>(world);
    events->setScreen(ScreenInfo::full(kWidth, kHeight));
    library = &world.addSystem<TextureLibrary>(TextureLibrary::defaultFolder(), world.log());
  }

  // 640 / 1280 and 360 / 720 are both 0.5, so width and height agree on the scale and one canvas
  // unit is half a pixel.
  Canvas& makeCanvas(const char* name, int order) {
    GameObject& object = world.createObject(name);
    auto& canvas = object.addComponent<Canvas>();
    canvas.setSortingOrder(order);
    object.addComponent<CanvasScaler>().scaleWithScreenSize({1280, 720}, 0.5f);
    return canvas;
  }
  /// A box at `position` (canvas units from the parent's centre) of `size`.
  RectBox& makeBox(const char* name, Transform& parent, Vector2 position, Vector2 size) {
    auto& box = world.createObject(name, &parent).addComponent<RectBox>();
    box.setSizeDelta(size);
    box.setAnchoredPosition(position);
    return box;
  }
  // Adds a graphic of type G, which needs a color member, to an object that already has its box.
  // The reference lets a test set the sprite, text or fill before the next frame() draws it. White
  // leaves a picture's own colours unchanged.
  template <typename G>
  G& make(const char* name, Transform& parent, Vector2 position, Vector2 size, Color color = Color::white()) {
    auto& g = makeBox(name, parent, position, size).gameObject().template addComponent<G>();
    g.color = color;
    return g;
  }
  // Each call also moves the world on by a sixtieth of a second and replaces the frame that gl
  // reports on.
  std::vector<uint8_t> frame() {
    world.step(kFrame);
    return gl->readPixels();
  }

  EventSystem* events = nullptr;
  TextureLibrary* library = nullptr;
};

// Compares red, green and blue only, as a Pixel carries no alpha. A wanted 0.5 becomes 128 and
// accepts 88 to 168.
bool near(Pixel p, Color c) {
  auto ok = [](int v, float want) { return std::abs(v - static_cast<int>(std::lround(want * 255))) <= kTolerance; };
  return ok(p.r, c.r) && ok(p.g, c.g) && ok(p.b, c.b);
}
// Tells bare background from anything drawn: these tests create no camera, so what no graphic
// covers is expected to be black.
bool dark(Pixel p) { return p.r < kTolerance && p.g < kTolerance && p.b < kTolerance; }

TEST_F(GlUi, SpriteBarAndTextLandInTheirBoxes) {
  Canvas& canvas = makeCanvas("Canvas", 0);
  // Canvas units are screen pixels x 2 here: the button spans (120..220, 230..280) on screen.
  auto& button = make<Image>("Button", canvas.transform(), {-300, 150}, {200, 100});
  button.sprite = "Button";
  auto& bar = make<Image>("Bar", canvas.transform(), {0, -100}, {400, 40}, Color::green());
  bar.type = Image::Type::Filled;
  bar.fillMethod = Image::FillMethod::Horizontal;
  // Half of the 200 pixel bar ends at x 320, so the samples at 310 and 330 lie ten pixels to
  // either side of the cut.
  bar.setFillAmount(0.5f);
  auto& label = make<Text>("Label", canvas.transform(), {300, 150}, {400, 100});
  label.text = "Haul";
  label.fontSize = 60;
  label.alignment = Text::Alignment::MiddleCenter;

  const auto pixels = frame();
  const TexturePtr sprite = library->get("Button");
  ASSERT_TRUE(sprite);
  // The expected colour comes from the sprite itself, so new artwork does not break the test
  // unless its centre is nearly black. The assertion below rules that out, since a sprite that was
  // never drawn would then match too.
  const Color spriteCentre = sprite->pixel(sprite->width() / 2, sprite->height() / 2);
  ASSERT_FALSE(dark(atScreen(pixels, 170, 255))) << "the sprite's centre is not black";
  EXPECT_TRUE(near(atScreen(pixels, 170, 255), spriteCentre)) << "button sprite inside its box";
  EXPECT_TRUE(dark(atScreen(pixels, 100, 255))) << "nothing left of the button";
  EXPECT_TRUE(dark(atScreen(pixels, 240, 255))) << "nothing right of the button";

  // The bar spans x 220..420 at y 120..140; half filled from the left.
  EXPECT_TRUE(near(atScreen(pixels, 230, 130), Color::green()));
  EXPECT_TRUE(near(atScreen(pixels, 310, 130), Color::green()));
  EXPECT_TRUE(dark(atScreen(pixels, 330, 130))) << "the empty half";
  EXPECT_TRUE(dark(atScreen(pixels, 410, 130)));

  // The label's box spans x 370..570, y 230..280.
  int inside = 0, outside = 0;
  // The scan reaches 30 pixels past the label's box on all four sides to catch glyphs that spill
  // over. The button and the bar lie outside it, so only text can light a pixel here.
  for (int y = 200; y < 310; ++y)
    for (int x = 340; x < 600; ++x) {
      if (atScreen(pixels, static_cast<float>(x), static_cast<float>(y)).r < 128) continue;
      (x >= 370 && x < 570 && y >= 230 && y < 280 ? inside : outside)++;
    }
  EXPECT_GT(inside, 150) << "text glyphs in the label's box";
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(gl->saveScreenshot(std::filesystem::temp_directory_path() / "th_gl_ui.png"));
}

TEST_F(GlUi, TextShrinksWithItsTransformsScale) {
  Canvas& canvas = makeCanvas("Canvas", 0);
  auto& full = make<Text>("Full", canvas.transform(), {-300, 0}, {400, 200});
  auto& quarter = make<Text>("Quarter", canvas.transform(), {300, 0}, {400, 200});
  for (Text* t : {&full, &quarter}) {
    t->text = "88";
    t->fontSize = 120;
    t->alignment = Text::Alignment::MiddleCenter;
  }
  // Only the transform's scale differs; both labels keep font size 120.
  quarter.transform().setLocalScale({0.25f, 0.25f, 1});
  const auto pixels = frame();
  // Lit pixels on each half of the screen: a quarter scale gives about a sixteenth of the ink.
  int left = 0, right = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (atScreen(pixels, static_cast<float>(x), static_cast<float>(y)).r >= 128) (x < kWidth / 2 ? left : right)++;
  // The ratio asked for is 6, not the ideal 16, because smoothed edges weigh more in small glyphs.
  // Glyphs that ignored the scale would light both halves alike and fail.
  ASSERT_GT(left, 200);
  EXPECT_GT(right, 0);
  EXPECT_LT(right * 6, left) << "the scaled label draws its glyphs smaller";
}

TEST_F(GlUi, SortingOrderGroupAlphaRadialFillAndSafeArea) {
  Canvas& low = makeCanvas("Low", 0);
  Canvas& high = makeCanvas("High", 5);
  // Created after the high canvas, yet drawn beneath it.
  Canvas& late = makeCanvas("Late", 0);
  // On screen red covers 270..370 by 130..230 and blue 220..420 by 80..280, with the same centre.
  // The sample at (320, 180) shows which is on top, and (320, 250) is above red but still in blue.
  make<Image>("Red", high.transform(), {0, 0}, {200, 200}, Color::red());
  make<Image>("Blue", late.transform(), {0, 0}, {400, 400}, Color::blue());
  auto& faded = make<Image>("Faded", low.transform(), {-500, 0}, {100, 100});
  faded.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
  auto& pie = make<Image>("Pie", low.transform(), {450, 0}, {200, 200}, Color::white());
  pie.type = Image::Type::Filled;
  pie.fillMethod = Image::FillMethod::Radial360;
  pie.fillOrigin = 2;  // from the top, clockwise: the upper-right quarter
  // The pie's centre is (545, 180) on screen. The samples lie 25 pixels to a side and 40 above or
  // below it, one in each of three quarters; a sweep the other way round would light (520, 220)
  // instead.
  pie.setFillAmount(0.25f);

  // Replaces the fixture's full screen with one whose safe area is inset by 40 pixels on the left
  // and right.
  events->setScreen({kWidth, kHeight, Rect{40, 0, kWidth - 80.0f, kHeight}});
  // With anchors on opposite corners a size of zero means as large as the parent, so the safe area
  // alone decides the final box.
  RectBox& safe = makeBox("Safe", low.transform(), {}, {0, 0});
  safe.setAnchors({0, 0}, {1, 1});
  safe.gameObject().addComponent<SafeAreaBox>();
  // Anchored to the safe area's left edge, 10 units in and 20 wide, this covers screen x 40..50.
  // Without the inset it would sit at 0..10, and x 45 would show the grey image beneath it.
  RectBox& edge = makeBox("Edge", safe.transform(), {10, 0}, {20, 20});
  edge.setAnchors({0, 0.5f}, {0, 0.5f});
  edge.gameObject().addComponent<Image>().color = Color::green();

  const auto pixels = frame();
  EXPECT_TRUE(near(atScreen(pixels, 320, 180), Color::red())) << "the higher sorting order on top";
  EXPECT_TRUE(near(atScreen(pixels, 320, 250), Color::blue()));
  EXPECT_TRUE(near(atScreen(pixels, 70, 180), Color{0.5f, 0.5f, 0.5f, 1})) << "half alpha over black";
  EXPECT_TRUE(near(atScreen(pixels, 570, 220), Color::white())) << "upper-right quarter filled";
  EXPECT_TRUE(dark(atScreen(pixels, 520, 220))) << "upper-left quarter empty";
  EXPECT_TRUE(dark(atScreen(pixels, 570, 140))) << "lower-right quarter empty";
  EXPECT_TRUE(near(atScreen(pixels, 45, 180), Color::green())) << "inside the safe area's left edge";
  EXPECT_TRUE(dark(atScreen(pixels, 35, 180))) << "outside the safe area";
}

TEST_F(GlUi, RawImageShowsADownloadedPictureByItsAddress) {
  // An 8 x 2 PNG, red on the left half and blue on the right, as a server would send it.
  constexpr int kSide = 8;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < kSide; ++x) rgba.insert(rgba.end(), {uint8_t(x < kSide / 2 ? 255 : 0), 0, uint8_t(x < kSide / 2 ? 0 : 255), 255});
  const auto file = std::filesystem::temp_directory_path() / "th_gl_ui_download.png";
  // Writing a real file and decoding its bytes takes the picture through the same steps as a
  // download, without any network.
  ASSERT_TRUE(writePng(file, kSide, 2, rgba));
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::string address = "https://cdn.example.com/icon.png";
  // The address is only a key here: a RawImage finds the picture by the same string, so the two
  // must match exactly.
  library->registerTexture(address, Texture::decode(address, bytes, world.log()));

  Canvas& canvas = makeCanvas("Canvas", 0);
  auto& whole = make<RawImage>("Whole", canvas.transform(), {-200, 0}, {200, 100});
  whole.texture = address;
  auto& rightHalf = make<RawImage>("Right", canvas.transform(), {200, 0}, {200, 100});
  rightHalf.texture = address;
  // The box spans x 370..470, so the sample at 390 would be red if the whole picture were shown;
  // with the right half alone it is blue.
  rightHalf.uvRect = Rect{0.5f, 0, 0.5f, 1};
  auto& missing = make<RawImage>("Missing", canvas.transform(), {0, -200}, {100, 100}, Color::green());
  missing.texture = "https://cdn.example.com/not-yet.png";

  const auto pixels = frame();
  // The whole picture spans x 170..270, its right half x 370..470.
  EXPECT_TRUE(near(atScreen(pixels, 172, 180), Color::red())) << "red on the left, even at the edge";
  EXPECT_TRUE(near(atScreen(pixels, 268, 180), Color::blue())) << "blue on the right, even at the edge";
  EXPECT_TRUE(near(atScreen(pixels, 390, 180), Color::blue())) << "the uv rect shows only the right half";
  EXPECT_TRUE(near(atScreen(pixels, 460, 180), Color::blue()));
  EXPECT_TRUE(near(atScreen(pixels, 320, 80), Color::green())) << "a picture still downloading shows its colour";
}

TEST_F(GlUi, ChineseFontNameAndWrappedLinesDraw) {
  Canvas& canvas = makeCanvas("Canvas", 0);
  auto& chinese = make<Text>("Chinese", canvas.transform(), {0, 200}, {1200, 200});
  chinese.text = "木材运输";
  chinese.font = "Chinese";
  chinese.fontSize = 80;
  auto& wrapped = make<Text>("Wrapped", canvas.transform(), {0, -150}, {300, 300});
  wrapped.text = "one two three four five six seven eight";
  wrapped.fontSize = 40;

  const auto pixels = frame();
  // Counts the rows with at least one bright pixel, which measures how tall the text stands, not
  // how much ink it has. The inner loop stops at the first hit.
  auto litRows = [&](int x0, int x1, int y0, int y1) {
    int rows = 0;
    for (int y = y0; y < y1; ++y) {
      bool lit = false;
      for (int x = x0; x < x1 && !lit; ++x) lit = atScreen(pixels, static_cast<float>(x), static_cast<float>(y)).r > 128;
      rows += lit ? 1 : 0;
    }
    return rows;
  };
  EXPECT_GT(litRows(20, 620, 230, 330), 20) << "Chinese glyphs";
  // Wrapped at 150 screen pixels, the words stack down the box (y 30..180) instead of one line.
  EXPECT_GT(litRows(245, 395, 30, 180), 35) << "three lines, not one";
  EXPECT_EQ(litRows(400, 640, 30, 180), 0) << "nothing runs past the box";
  EXPECT_FALSE(world.log().contains("cannot open"));
  EXPECT_TRUE(gl->saveScreenshot(std::filesystem::temp_directory_path() / "th_gl_ui_text.png"));
}

TEST_F(GlUi, HostOverlaysDrawAboveTheUiAndDebugReadoutsAboveThem) {
  Canvas& canvas = makeCanvas("Canvas", Canvas::kTopSortingOrder);
  make<Image>("Screen", canvas.transform(), {0, 0}, {1280, 720}, Color::red());
  // The overlay below writes this by reference while a frame is drawn, and it stays registered, so
  // later frames write it again; it has to live until the last frame() here.
  Vector2 seenSize;
  // Added first, yet its layer puts it last.
  gl->addOverlay([](World&, OverlayPainter& p) { p.quad(300, 160, 40, 40, Color::blue()); }, OverlayLayer::Debug);
  gl->addOverlay([&](World&, OverlayPainter& p) {
    seenSize = {static_cast<float>(p.width()), static_cast<float>(p.height())};
    // Overlays work in screen pixels from the bottom-left, not canvas units: green covers 200..440
    // by 100..260 and blue 300..340 by 160..200, inside it.
    p.quad(200, 100, 240, 160, Color::green());
  });
  const auto pixels = frame();
  EXPECT_EQ(seenSize, (Vector2{kWidth, kHeight}));
  EXPECT_TRUE(near(atScreen(pixels, 50, 50), Color::red())) << "the UI beneath";
  EXPECT_TRUE(near(atScreen(pixels, 220, 120), Color::green())) << "the host's screen over the UI";
  EXPECT_TRUE(near(atScreen(pixels, 320, 180), Color::blue())) << "the debug read-out on top";
  // The hit test takes the same rectangle as the quad, so drawing and clicking can share their
  // numbers; x 199 is one pixel left of it.
  EXPECT_TRUE(overlayHit({220, 120}, 200, 100, 240, 160));
  EXPECT_FALSE(overlayHit({199, 120}, 200, 100, 240, 160));

  gl->setUiEnabled(false);
  // The sample at (50, 50) lies outside both quads, so only the UI could colour it.
  EXPECT_TRUE(dark(atScreen(frame(), 50, 50))) << "UI drawing switched off";
}

/// A width x height picture of one colour.
TexturePtr solidPicture(const char* name, int width, int height, Color c) {
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
  std::vector<uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
  return std::make_shared<Texture>(name, width, height, std::move(rgba));
}

TEST_F(GlUi, AScreenOfSpritesTextAndFillsIsOneDrawAndAPictureLargerThanAPageBreaksItOnce) {
  Canvas& canvas = makeCanvas("Canvas", 0);
  const char* sprites[] = {"Button", "IconCoin", "Gauge", "HomeBackground", "ArrowLeft"};
  // Sprite, fill and label alternate in drawing order, so a change of texture between kinds would
  // cost extra draws: fifteen graphics can only be one draw if they share a texture.
  for (int i = 0; i < 5; ++i) {
    const float x = -500 + 250.0f * static_cast<float>(i);
    make<Image>("Sprite", canvas.transform(), {x, 200}, {180, 180}).sprite = sprites[i];
    make<Image>("Fill", canvas.transform(), {x, 0}, {180, 60}, Color::green());
    auto& label = make<Text>("Label", canvas.transform(), {x, -150}, {200, 80});
    label.text = "Haul " + std::to_string(i);
    label.fontSize = 40;
  }
  frame();
  EXPECT_EQ(gl->drawCalls(), 1) << "sprites, glyphs and plain fills share one draw";

  // Wider than an atlas page: it keeps a texture of its own, drawn between the atlas's batches.
  auto& wide = make<RawImage>("Wide", canvas.transform(), {0, -300}, {1200, 60});
  wide.picture = solidPicture("wide", 1100, 8, Color::blue());
  make<Image>("After", canvas.transform(), {0, -300}, {100, 20}, Color::red());
  const auto pixels = frame();
  // Three draws: what comes before the wide picture, the picture itself, and the red image after
  // it. The red one cannot join the first batch, as it would then end up beneath the picture.
  EXPECT_EQ(gl->drawCalls(), 3);
  EXPECT_TRUE(near(atScreen(pixels, 100, 30), Color::blue())) << "the wide picture shows";
  EXPECT_TRUE(near(atScreen(pixels, 320, 30), Color::red())) << "and what follows it draws over it";
}

TEST_F(GlUi, PackedPicturesKeepToTheirOwnTexelsAtTheirEdgesAndWhenShrunk) {
  // Packed one after the other, so each lies beside the other in the atlas.
  library->registerTexture("Red", solidPicture("Red", 64, 64, Color::red()));
  library->registerTexture("Blue", solidPicture("Blue", 64, 64, Color::blue()));
  Canvas& canvas = makeCanvas("Canvas", 0);
  // Stretched (screen x 120..270 and 370..520, y 105..255) and shrunk to a sixteenth.
  make<Image>("BigRed", canvas.transform(), {-250, 0}, {300, 300}).sprite = "Red";
  make<Image>("BigBlue", canvas.transform(), {250, 0}, {300, 300}).sprite = "Blue";
  // Eight units are 4 pixels for 64 texels, a reduction by 16. At that mip level the whole picture
  // is only 4 texels wide, so colour from an atlas neighbour would soon reach the centre.
  make<Image>("SmallRed", canvas.transform(), {-100, -300}, {8, 8}).sprite = "Red";
  make<Image>("SmallBlue", canvas.transform(), {100, -300}, {8, 8}).sprite = "Blue";
  const auto pixels = frame();
  // Allows 2 levels where near() allows 40, so that even one percent of the neighbour's colour
  // fails.
  const auto pure = [&](float x, float y, Color c) {
    const Pixel p = atScreen(pixels, x, y);
    const auto exact = [](int v, float want) { return std::abs(v - static_cast<int>(want * 255)) <= 2; };
    return exact(p.r, c.r) && exact(p.g, c.g) && exact(p.b, c.b);
  };
  // Truncated to whole pixels, these are the outermost rows and columns of the boxes, such as 120
  // and 269 for red, where filtering would first reach past the picture's edge.
  for (float y : {105.5f, 180.0f, 254.5f}) {
    EXPECT_TRUE(pure(120.5f, y, Color::red()) && pure(269.5f, y, Color::red())) << "red edges at y " << y;
    EXPECT_TRUE(pure(370.5f, y, Color::blue()) && pure(519.5f, y, Color::blue())) << "blue edges at y " << y;
  }
  EXPECT_TRUE(pure(270, 30, Color::red()) && pure(370, 30, Color::blue())) << "shrunk pictures read their own mips";
}

TEST_F(GlUi, PicturesThatComeAndGoOrChangeGiveTheirPlaceBack) {
  Canvas& canvas = makeCanvas("Canvas", 0);
  make<Image>("Before", canvas.transform(), {-400, 0}, {100, 100}, Color::green());
  // The picture is drawn between two plain fills, so if it found no place in the atlas and needed
  // its own texture, the count would rise from one to three.
  auto& shown = make<RawImage>("Shown", canvas.transform(), {0, 0}, {300, 300});
  make<Image>("After", canvas.transform(), {400, 0}, {100, 100}, Color::green());
  // More 600 x 600 pictures (one a page) than the atlas has pages: each new one takes the place
  // its dropped predecessor had, so the screen stays one draw.
  for (int i = 0; i < 12; ++i) {
    const Color c = i % 2 ? Color::red() : Color::blue();
    // Assigning lets go of the previous picture, whose place can then be reused. Alternating
    // colours expose a frame that still shows the one before.
    shown.picture = solidPicture("download", 600, 600, c);
    const auto pixels = frame();
    ASSERT_EQ(gl->drawCalls(), 1) << "picture " << i;
    ASSERT_TRUE(near(atScreen(pixels, 320, 180), c)) << "picture " << i;
  }
  // New pixels in the same picture show without a new place.
  shown.picture->setPixels(600, 600, solidPicture("same", 600, 600, Color::white())->pixels());
  const auto pixels = frame();
  EXPECT_TRUE(near(atScreen(pixels, 320, 180), Color::white()));
  EXPECT_EQ(gl->drawCalls(), 1);
}

TEST_F(GlUi, GlyphsAddedInLaterFramesShowAsTextGrows) {
  Canvas& canvas = makeCanvas("Canvas", 0);
  auto& first = make<Text>("First", canvas.transform(), {0, 200}, {1200, 200});
  first.text = "Haul";
  first.fontSize = 40;
  // Draws the first label on its own, so that the atlas already holds glyphs when the new sizes
  // arrive.
  frame();
  // A label whose size changes every frame, as a pulsing read-out does: each size's glyphs are
  // new to the atlas, some frames on its current shelf and some on a new one below.
  auto& growing = make<Text>("Growing", canvas.transform(), {0, -150}, {1200, 300});
  growing.text = "0123456789";
  // Twelve sizes from 30 to 107, each drawn in one frame and checked in that same frame, so glyphs
  // that only appear a frame late also fail.
  for (int size = 30; size < 110; size += 7) {
    growing.fontSize = size;
    const auto pixels = frame();
    int lit = 0;
    for (int y = 20; y < 200; ++y)
      for (int x = 0; x < kWidth; ++x)
        lit += atScreen(pixels, static_cast<float>(x), static_cast<float>(y)).r > 128 ? 1 : 0;
    // The limit rises with the size, from 120 lit pixels at 30 to 428 at 107, so losing many
    // digits shows at large sizes too. The scan stops at y 200, below the first label's box, which
    // starts at 230.
    EXPECT_GT(lit, size * 4) << "digits at size " << size << " lit " << lit;
  }
}

}  // namespace
}  // namespace th
