/*
 * Checks AtlasPacker, which assigns pictures places on square pages and keeps a gutter around each
 * one. The tests look only at the returned slots and the page count: slots must stay inside the
 * page, keep clear of each other and start on multiples of the gutter. Pages are opened as
 * pictures need them, up to the limit given to the constructor, and a released slot becomes free
 * for later pictures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/gl/AtlasPacker.h"

namespace th {
namespace {

constexpr int kPage = 256, kGutter = 8;

// Each picture is widened by its own gutter, so two on one page need 16 texels between them. The
// comparisons are strict: exactly 16 is enough, 15 is an overlap.
bool overlaps(const AtlasPacker::Slot& a, const AtlasPacker::Slot& b) {
  // Gutters included: two pictures' borders must not share a texel either.
  return a.page == b.page && a.x - kGutter < b.x + b.width + kGutter && b.x - kGutter < a.x + a.width + kGutter &&
         a.y - kGutter < b.y + b.height + kGutter && b.y - kGutter < a.y + a.height + kGutter;
}

TEST(AtlasPacker, PicturesOfMixedSizesGetAlignedDisjointPlacesInsideThePage) {
  AtlasPacker packer(kPage, kGutter, 4);
  struct Size {
    int w, h;
  };
  // The 240 wide picture fills the full page width of 256 with its gutters, and 1 by 1 is the
  // smallest possible.
  const Size sizes[] = {{128, 128}, {1, 1}, {30, 7}, {64, 100}, {240, 16}, {17, 33}, {5, 200}, {90, 90}};
  std::vector<AtlasPacker::Slot> slots;
  for (const Size s : sizes) {
    const auto slot = packer.place(s.w, s.h);
    ASSERT_TRUE(slot) << s.w << "x" << s.h;
    EXPECT_EQ(slot->width, s.w);
    EXPECT_EQ(slot->height, s.h);
    EXPECT_GE(slot->x - kGutter, 0);
    EXPECT_GE(slot->y - kGutter, 0);
    EXPECT_LE(slot->x + s.w + kGutter, kPage);
    EXPECT_LE(slot->y + s.h + kGutter, kPage);
    // Starting on a multiple of the gutter keeps a picture's first mip levels to itself.
    EXPECT_EQ(slot->x % kGutter, 0);
    EXPECT_EQ(slot->y % kGutter, 0);
    for (const auto& other : slots) EXPECT_FALSE(overlaps(*slot, other)) << s.w << "x" << s.h;
    slots.push_back(*slot);
  }
}

TEST(AtlasPacker, AFullPageOverflowsIntoASecondAndTheLastPageRefuses) {
  AtlasPacker packer(kPage, kGutter, 2);
  // 112 + 2 gutters = 128: four a page.
  for (int i = 0; i < 4; ++i) {
    const auto slot = packer.place(112, 112);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->page, 0);
  }
  const auto fifth = packer.place(112, 112);
  ASSERT_TRUE(fifth);
  EXPECT_EQ(fifth->page, 1);
  EXPECT_EQ(packer.pageCount(), 2);
  // The fifth picture took one of the second page's four places, and these take the other three.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(packer.place(112, 112));
  EXPECT_FALSE(packer.place(112, 112)) << "both pages full";
  EXPECT_FALSE(packer.place(1, 1)) << "the pages are filled to their edges";
}

TEST(AtlasPacker, APictureLargerThanAPageWithItsGutterHasNoPlace) {
  AtlasPacker packer(kPage, kGutter, 4);
  // The largest side that fits is 256 - 2 * 8 = 240; 241 is already too much.
  EXPECT_TRUE(packer.fits(kPage - 2 * kGutter, 10));
  EXPECT_FALSE(packer.fits(kPage - 2 * kGutter + 1, 10));
  EXPECT_FALSE(packer.place(kPage, kPage));
  EXPECT_FALSE(packer.place(10, kPage - 2 * kGutter + 1));
  EXPECT_FALSE(packer.place(0, 10)) << "an empty picture";
  EXPECT_EQ(packer.pageCount(), 0) << "refusals open no page";
  EXPECT_TRUE(packer.place(kPage - 2 * kGutter, kPage - 2 * kGutter)) << "exactly a page";
}

TEST(AtlasPacker, AReleasedPlaceIsReusedSoAStreamOfPicturesStaysOnOnePage) {
  // With a single page the loop can succeed only if released places are used again: a hundred
  // pictures of this size would not fit side by side.
  AtlasPacker packer(kPage, kGutter, 1);
  const auto keep = packer.place(100, 100);
  ASSERT_TRUE(keep);
  // Downloaded pictures come and go; each goes where the last one was.
  for (int i = 0; i < 100; ++i) {
    // The heights run 100, 99, 98 and then 100 again. A freed place must therefore take a slightly
    // smaller picture and afterwards still have room for the full size.
    const auto slot = packer.place(100, 100 - i % 3);
    ASSERT_TRUE(slot) << "picture " << i;
    EXPECT_FALSE(overlaps(*slot, *keep));
    packer.release(*slot);
  }
  EXPECT_EQ(packer.pageCount(), 1);
  // A much smaller picture leaves a big freed place to pictures that need it.
  const auto big = packer.place(100, 100);
  ASSERT_TRUE(big);
  packer.release(*big);
  const auto small = packer.place(4, 4);
  ASSERT_TRUE(small);
  EXPECT_FALSE(small->x == big->x && small->y == big->y);
}

}  // namespace
}  // namespace th
