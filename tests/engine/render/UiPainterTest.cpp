/*
 * Tests the parts of UI drawing that can be checked without a screen: the triangles of partly
 * filled images, line wrapping, texture lookup and decoding, and font choice. The fill tests work
 * in a unit square with y upwards and judge the triangles by total area and by sample points. The
 * texture tests use a temporary folder and a log, so both the returned picture and the reported
 * error can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/UiPainter.h"

namespace th {
namespace {

// Sums absolute areas, so winding does not matter and overlapping triangles count twice. A full
// fill with area 1 therefore has no overlap to make up for a gap unless both are equal in size.
float area(const std::vector<Vector2>& t) {
  float sum = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    sum += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) / 2;
  return sum;
}

// A point is inside a triangle when the three side values do not have mixed signs. This accepts
// either winding and counts points on an edge as covered.
bool covers(const std::vector<Vector2>& t, Vector2 p) {
  auto side = [](Vector2 a, Vector2 b, Vector2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p), d3 = side(t[i + 2], t[i], p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

TEST(FillTriangles, EveryMethodCoversTheAmountFromItsOrigin) {
  using M = Image::FillMethod;
  struct Case {
    M method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 filled, empty;
  };
  // Each row names one point that must be filled and one that must stay empty. For Radial360 from
  // the bottom at 0.9, the sweep goes clockwise through 324 degrees and leaves 36 open to the
  // right of the bottom. The point (0.8, 0.2) is 45 degrees round on that side and is filled;
  // (0.55, 0.05) is about 6 degrees round and is not.
  const Case cases[] = {
      {M::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
      {M::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
      {M::Vertical, 0, true, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
      {M::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
      // From the top clockwise a quarter is the upper-right; anticlockwise the upper-left.
      {M::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, {0.2f, 0.8f}},
      {M::Radial360, 2, false, 0.25f, {0.2f, 0.8f}, {0.8f, 0.8f}},
      {M::Radial360, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
      {M::Radial360, 0, true, 0.9f, {0.8f, 0.2f}, {0.55f, 0.05f}},
      {M::Radial180, 0, true, 0.5f, {0.1f, 0.4f}, {0.9f, 0.4f}},
      {M::Radial90, 0, true, 0.5f, {0.2f, 0.9f}, {0.9f, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                    << " amount " << c.amount);
    const auto t = fillTriangles(c.method, c.origin, c.clockwise, c.amount);
    EXPECT_TRUE(covers(t, c.filled));
    EXPECT_FALSE(covers(t, c.empty));
    for (Vector2 p : t) {
      EXPECT_GE(p.x, -1e-4f);
      EXPECT_LE(p.x, 1 + 1e-4f);
      EXPECT_GE(p.y, -1e-4f);
      EXPECT_LE(p.y, 1 + 1e-4f);
    }
  }
}

TEST(FillTriangles, AFullFillCoversTheSquareOnceAndNoneCoversNothing) {
  using M = Image::FillMethod;
  for (M m : {M::Horizontal, M::Vertical, M::Radial90, M::Radial180, M::Radial360})
    for (int origin = 0; origin < 4; ++origin) {
      // All four origins are tried with each method, so an origin number a method does not tell
      // apart must still give a full square.
      EXPECT_NEAR(area(fillTriangles(m, origin, true, 1)), 1, 1e-4f) << static_cast<int>(m) << " " << origin;
      EXPECT_TRUE(fillTriangles(m, origin, false, 0).empty());
    }
  // Radial360 from the bottom: a quarter sweep is exactly a quarter of the square.
  EXPECT_NEAR(area(fillTriangles(M::Radial360, 0, true, 0.25f)), 0.25f, 1e-4f);
  // Half of that quarter ends at the corner: a right triangle with legs of 0.5, so 0.5 x 0.5 / 2 =
  // 0.125.
  EXPECT_NEAR(area(fillTriangles(M::Radial360, 0, true, 0.125f)), 0.125f, 1e-4f);
}

TEST(WrapText, BreaksAtNewlinesWordsAndBetweenChineseCharacters) {
  // Measures UTF-8 text: continuation bytes (10xxxxxx) add nothing, an ASCII character is 10 wide
  // and any other character 20.
  auto width = [](std::string_view s) {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i)
      if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) w += (static_cast<unsigned char>(s[i]) >= 0x80 ? 20.0f : 10.0f);
    return w;
  };
  // A width of 0 turns wrapping off.
  EXPECT_EQ(wrapText("one two three", 0, width), (std::vector<std::string>{"one two three"}));
  // "one two" is 70 wide and fits in 75; adding the third word would make 130.
  EXPECT_EQ(wrapText("one two three", 75, width), (std::vector<std::string>{"one two", "three"}));
  // Two newlines in a row keep an empty line between them.
  EXPECT_EQ(wrapText("a\n\nb", 100, width), (std::vector<std::string>{"a", "", "b"}));
  // Two characters take 40 of the 45; a third would need 60, and there is no space to break at.
  EXPECT_EQ(wrapText("木材运输", 45, width), (std::vector<std::string>{"木材", "运输"}));
  // A word longer than the line stays whole on its own line.
  EXPECT_EQ(wrapText("hi overlongword", 50, width), (std::vector<std::string>{"hi", "overlongword"}));
}

TEST(TextureLibrary, ReadsFilesOnceKeepsRegisteredPicturesAndReportsAMissOnce) {
  Log log;
  const auto folder = std::filesystem::temp_directory_path() / "th_texture_library";
  std::filesystem::create_directories(folder / "UI");
  ASSERT_TRUE(writePng(folder / "UI" / "Knob.png", 1, 1, {10, 20, 30, 255}));
  TextureLibrary library(folder, log);
  const TexturePtr knob = library.get("UI/Knob");
  ASSERT_TRUE(knob);
  EXPECT_EQ(knob->pixel(0, 0).g, 20 / 255.0f);
  EXPECT_EQ(library.get("UI/Knob"), knob) << "cached";

  EXPECT_EQ(library.get("Nope"), nullptr);
  EXPECT_EQ(library.get("Nope"), nullptr);
  // The second miss is remembered and adds no further log entry.
  EXPECT_EQ(log.count("no texture 'Nope'"), 1);
  EXPECT_EQ(library.get("../secret"), nullptr);
  EXPECT_TRUE(log.contains("not a plain name"));

  int asked = 0;
  TexturePtr downloaded;
  // Captures by reference, so setting the picture later changes what the resolver returns, as a
  // finished download would.
  library.addResolver([&](std::string_view name) {
    ++asked;
    return name == "https://x.test/a.png" ? downloaded : nullptr;
  });
  EXPECT_EQ(library.get("https://x.test/a.png"), nullptr) << "not downloaded yet";
  downloaded = Texture::solid(Color::red());
  // Unlike a missing plain name, a miss on an address is not remembered, so the resolver gets a
  // second chance.
  EXPECT_EQ(library.get("https://x.test/a.png"), downloaded) << "an address is asked again";
  EXPECT_FALSE(log.contains("https://x.test"));

  library.registerTexture("Knob", Texture::solid(Color::blue()));
  EXPECT_EQ(library.get("Knob")->pixel(0, 0), Color::blue());
  // Just the two address lookups above reached the resolver after it was added; the registered
  // picture was found without it.
  EXPECT_EQ(asked, 2);
  std::filesystem::remove_all(folder);
}

TEST(TextureDecode, BadBytesGiveAnEmptyTextureAndAnError) {
  Log log;
  // A failed decode still returns a texture object, an empty one, so the result can be used
  // without a null check.
  EXPECT_TRUE(Texture::decode("junk", {1, 2, 3, 4}, log)->empty());
  EXPECT_TRUE(Texture::decode("none", {}, log)->empty());
  EXPECT_EQ(log.count("cannot decode picture"), 2);
}

TEST(FontFace, ChineseNamesAskForTheCjkFaceFirst) {
  EXPECT_EQ(fontFaceFor("Chinese"), FontFace::Cjk);
  // Letter case does not matter, and the name may go on after the word.
  EXPECT_EQ(fontFaceFor("chinese_bold"), FontFace::Cjk);
  EXPECT_EQ(fontFaceFor("bebas"), FontFace::Sans);
  EXPECT_EQ(fontFaceFor("offroad"), FontFace::Sans);
  EXPECT_EQ(fontFaceFor(""), FontFace::Sans);
}

}  // namespace
}  // namespace th
