/*
 * Checks how boxes turn anchors, offsets, pivot and size into rectangles, and how the canvas scale
 * and safe area feed into them. Each test builds a small hierarchy under a canvas, changes one
 * input and compares the result with numbers worked out by hand. Rectangles are given by their
 * lower left corner and size, with y pointing up. Two tests call layout explicitly before reading
 * what a change of parent size or safe area did.
 */
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace th {
namespace {

// Compares each component with a small tolerance, as rectangles pass through scales and fractions
// on the way to pixels.
void expectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(UiTest, CornerAnchorsPlaceABoxFromThatCorner) {
  Canvas& canvas = makeCanvas("Canvas");
  RectBox& icon = makeBox("Icon", canvas.transform(), {}, {100, 50});
  // Right and bottom with offsets 10 and 20: the box's pivot sits half its size further in.
  icon.setAnchors({1, 0}, {1, 0});
  icon.setAnchoredPosition({-(50 + 10), 25 + 20});
  // The left edge is 1280 - 10 - 100 = 1170 and the bottom edge is 20, the two margins asked for.
  expectRect(icon.screenRect(), {kWidth - 110.0f, 20, 100, 50});
  EXPECT_EQ(icon.anchoredPosition(), (Vector2{-60, 45}));
}

TEST_F(UiTest, OffsetsInsetAStretchedBoxAndTrackTheParentSize) {
  Canvas& canvas = makeCanvas("Canvas");
  RectBox& panel = makeBox("Panel", canvas.transform(), {}, {600, 400});
  RectBox& form = makeBox("Form", panel.transform(), {}, {0, 0});
  form.setAnchors({0, 0}, {1, 1});
  // Insets of 44 on both sides leave 600 - 88 = 512 units of width. With stretched anchors
  // sizeDelta is the difference from the parent's size, hence -88, and equal insets keep the
  // anchored position at 0.
  form.setOffsetMin({44, 0});
  form.setOffsetMax({-44, 0});
  EXPECT_EQ(form.sizeDelta(), (Vector2{-88, 0}));
  EXPECT_EQ(form.anchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(form.offsetMin(), (Vector2{44, 0}));
  expectRect(form.rect(), {-256, -200, 512, 400});
  // The insets stay fixed while the parent grows, so the width becomes 800 - 88 = 712 and the left
  // edge 640 - 400 + 44 = 284.
  panel.setSizeDelta({800, 400});
  expectRect(form.screenRect(), {640 - 400 + 44, 360 - 200, 712, 400});
}

TEST_F(UiTest, MovingTheTransformMovesTheBoxAndKeepsItsAnchoredPositionOnResize) {
  Canvas& canvas = makeCanvas("Canvas");
  RectBox& panel = makeBox("Panel", canvas.transform(), {}, {400, 400});
  RectBox& child = makeBox("Child", panel.transform(), {}, {10, 10});
  child.setAnchors({1, 1}, {1, 1});
  child.setAnchoredPosition({-5, -5});
  // The parent's top right corner is at (200, 200) from its centre, and 5 units in from there is
  // 195.
  EXPECT_EQ(child.transform().localPosition(), (Vector3{195, 195, 0}));
  // Writing the transform must be read back as an anchored position: (100, 0) minus the corner
  // (200, 200) gives (-100, -200).
  child.transform().setLocalPosition({100, 0, 0});
  EXPECT_EQ(child.anchoredPosition(), (Vector2{-100, -200}));
  panel.setSizeDelta({200, 200});
  // The shrunken parent has its corner at (100, 100). Layout keeps the anchored position and moves
  // the transform to (0, -100).
  events.layout();
  EXPECT_EQ(child.transform().localPosition(), (Vector3{0, -100, 0}));
  EXPECT_EQ(child.anchoredPosition(), (Vector2{-100, -200}));
}

TEST_F(UiTest, ScalerSetsCanvasUnitsFromTheScreen) {
  struct Case {
    int width, height;
    Vector2 reference;
    float match;
    float expected;
    // Selects expandFrom, which takes no match value, so match is unused in those cases.
    bool expand = false;
  };
  // In the third case the width ratio is 2 and the height ratio 1; an even match gives their
  // geometric mean, the square root of 2, not 1.5. Expanding takes the smaller ratio: 1024 / 1280
  // = 0.8 rather than 768 / 720, and 1080 / 720 = 1.5 rather than 2160 / 1280.
  const std::vector<Case> cases = {
      {1280, 720, {1024, 576}, 1, 1.25f},  // landscape matched on height
      {720, 1280, {576, 1024}, 0, 1.25f},  // portrait matched on width
      {2048, 576, {1024, 576}, 0.5f, 1.41421356f},
      {1024, 576, {0, 0}, 0, 1},  // a broken reference keeps one pixel per unit
      // Expanding fits the whole reference: a 4:3 screen gets extra height, a 2:1 one extra width.
      {1024, 768, {1280, 720}, 0, 0.8f, true},
      {2160, 1080, {1280, 720}, 0, 1.5f, true},
  };
  for (const auto& c : cases) {
    events.setScreen(ScreenInfo::full(c.width, c.height));
    Canvas& canvas = makeCanvas("Canvas");
    auto& scaler = canvas.gameObject().addComponent<CanvasScaler>();
    if (c.expand) scaler.expandFrom(c.reference);
    else scaler.scaleWithScreenSize(c.reference, c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f) << c.width << "x" << c.height;
    RectBox& full = *canvas.gameObject().getComponent<RectBox>();
    // Whatever the scale, the canvas covers the whole screen in pixels.
    expectRect(full.screenRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
    RectBox& box = makeBox("Box", canvas.transform(), {}, {100, 100});
    // The same box measures 100 times the scale in pixels but stays 100 in canvas units.
    EXPECT_NEAR(box.screenRect().width, 100 * c.expected, 1e-3f);
    EXPECT_NEAR(box.canvasRect().width, 100, 1e-3f);
    world.destroy(canvas.gameObject());
  }
}

TEST_F(UiTest, SafeAreaBoxFollowsTheScreensSafeArea) {
  // Cuts 64 pixels from each side and 36 from the top. As fractions of the screen that is 64 /
  // 1280 = 0.05, 1216 / 1280 = 0.95 and 684 / 720 = 0.95, which the box takes as its anchors.
  events.setScreen({kWidth, kHeight, Rect{64, 0, kWidth - 128.0f, kHeight - 36.0f}});
  Canvas& canvas = makeCanvas("Canvas");
  RectBox& safe = makeBox("Safe", canvas.transform(), {}, {0, 0});
  safe.gameObject().addComponent<SafeAreaBox>();
  events.layout();
  EXPECT_EQ(safe.anchorMin(), (Vector2{0.05f, 0}));
  EXPECT_EQ(safe.anchorMax(), (Vector2{0.95f, 0.95f}));
  expectRect(safe.screenRect(), {64, 0, kWidth - 128.0f, kHeight - 36.0f});
}

TEST_F(UiTest, HitTestsFollowRotationAndScale) {
  Canvas& canvas = makeCanvas("Canvas");
  RectBox& bar = makeBox("Bar", canvas.transform(), {}, {200, 20});
  EXPECT_TRUE(bar.containsScreenPoint(centre({90, 0})));
  // The bar reaches 100 units along its length but only 10 across, so a quarter turn swaps which
  // of the two points is inside.
  bar.transform().setLocalEulerAngles({0, 0, 90});
  EXPECT_FALSE(bar.containsScreenPoint(centre({90, 0})));
  EXPECT_TRUE(bar.containsScreenPoint(centre({0, 90})));
  // A box scaled to nothing has no area, so even its own centre must miss.
  bar.transform().setLocalScale(Vector3::zero());
  EXPECT_FALSE(bar.containsScreenPoint(centre()));
}

}  // namespace
}  // namespace th
