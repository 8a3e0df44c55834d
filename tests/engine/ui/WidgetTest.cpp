/*
 * Exercises sliders, toggles, buttons and the draw list from code, without pointer input. Widgets
 * are changed through their setters or press, and listeners record what was announced, so the
 * tests can tell a changed state from a reported one. The last two tests go beyond single widgets:
 * one copies a button with its listener, the other collects the draws of several canvases and
 * checks their order, alpha and rectangles.
 */
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDraw.h"
#include "tests/engine/ui/UiFixture.h"

namespace th {
namespace {

TEST_F(UiTest, SliderValueFromCodeNotifiesOnlyOnChangeAndMovesItsFill) {
  Canvas& canvas = makeCanvas("Canvas");
  RectBox& area = makeBox("Lever", canvas.transform(), {}, {40, 300});
  RectBox& fill = makeBox("Fill", area.transform(), {}, {0, 0});
  auto& slider = area.gameObject().addComponent<Slider>();
  slider.direction = Slider::Direction::BottomToTop;
  // The slider shows its value by moving this box's anchors, so the fill needs no size of its own.
  slider.fillRect = &fill;
  std::vector<float> heard;
  slider.onValueChanged.addListener([&](float v) { heard.push_back(v); });
  slider.setWholeNumbers(true);
  slider.setRange(0, 3);
  slider.setValue(2.4f);  // rounds to 2
  slider.setValue(2.2f);  // still 2: no change, no call
  slider.setValue(7);     // clamped to 3
  // Missing from the heard values, though it does take effect: the next range change has to lift 1
  // to 2, and that correction is announced.
  slider.setValueWithoutNotify(1);
  slider.setRange(2, 3);  // 1 is clamped up to 2
  EXPECT_EQ(heard, (std::vector<float>{2, 3, 2}));
  EXPECT_FLOAT_EQ(slider.value(), 2);
  // The value 2 is the lower end of the range 2 to 3, so it normalizes to 0.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
  // The value stays 2, now half of the range, so the fill covers the lower half of its parent.
  slider.setRange(0, 4);
  EXPECT_EQ(fill.anchorMax().y, 0.5f);
  EXPECT_EQ(fill.anchorMin().y, 0);
}

TEST_F(UiTest, TogglesNotifyFromCodeAndAGroupKeepsOneOn) {
  GameObject& root = world.createObject("Options");
  auto& group = root.addComponent<ToggleGroup>();
  std::vector<int> heard;
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    auto& t = world.createObject("T", &root.transform()).addComponent<Toggle>();
    // The first toggle is switched on before it joins the group and before it has a listener, so
    // the setup leaves no trace in the heard values.
    t.setIsOnWithoutNotify(i == 0);
    t.setGroup(&group);
    // Packs index and state into one number: i for on, -1 - i for off. The shift by one keeps
    // toggle 0 going off (-1) apart from it going on (0).
    t.onValueChanged.addListener([&heard, i](bool on) { heard.push_back(on ? i : -1 - i); });
    toggles.push_back(&t);
  }
  // Switching one on turns the former one off first, which gives -1 and then 2.
  toggles[2]->setIsOn(true);
  EXPECT_EQ(group.activeToggle(), toggles[2]);
  EXPECT_FALSE(toggles[0]->isOn());
  toggles[2]->setIsOn(false);  // the group keeps its last toggle on
  EXPECT_TRUE(toggles[2]->isOn());
  // Only now may the last toggle go off, which adds -3; the refused attempt before it added
  // nothing.
  group.allowSwitchOff = true;
  toggles[2]->setIsOn(false);
  EXPECT_EQ(group.activeToggle(), nullptr);
  EXPECT_EQ(heard, (std::vector<int>{-1, 2, -3}));
}

TEST_F(UiTest, ButtonIgnoresPressesWhenItOrAGroupAboveIsNotInteractable) {
  Canvas& canvas = makeCanvas("Canvas");
  Image& image = makeImage("Play", canvas.transform(), {}, {100, 40});
  auto& button = image.gameObject().addComponent<Button>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  // The return value tells whether the press was accepted. Of the four presses the first and last
  // are, which makes two clicks.
  EXPECT_TRUE(button.press());
  button.setInteractable(false);
  EXPECT_FALSE(button.press());
  button.setInteractable(true);
  auto& group = canvas.gameObject().addComponent<CanvasGroup>();
  group.interactable = false;
  EXPECT_FALSE(button.press());
  // A disabled group no longer counts, although its interactable flag is still false.
  group.setEnabled(false);
  EXPECT_TRUE(button.press());
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, CopiedButtonsKeepListenersThatFollowTheCopy) {
  Canvas& canvas = makeCanvas("Canvas");
  Image& image = makeImage("Buy", canvas.transform(), {}, {100, 40});
  RectBox& labelBox = makeBox("Label", image.transform(), {}, {100, 40});
  auto& label = labelBox.gameObject().addComponent<Text>();
  auto& button = image.gameObject().addComponent<Button>();
  // Held by value in the listener, so that copying the button can redirect it to the label inside
  // the copy. A plain C++ reference would go on naming the original label.
  Ref<Text> target(label);
  button.onClick.addListener([target] { target->text = "bought"; });
  GameObject& copy = world.instantiate(image.gameObject(), &canvas.transform());
  ASSERT_TRUE(copy.getComponent<Button>()->press());
  EXPECT_EQ(copy.transform().find("Label")->gameObject().getComponent<Text>()->text, "bought");
  // The original label is untouched, so the listener on the copy really changed its own.
  EXPECT_EQ(label.text, "");
}

TEST_F(UiTest, DrawListFollowsSortingAndHierarchyOrderWithGroupAlpha) {
  // Created first but expected last, which shows that sorting order decides and not creation
  // order.
  Canvas& top = makeCanvas("Publisher", Canvas::kTopSortingOrder);
  Canvas& game = makeCanvas("Game", 0);
  makeImage("Tip", top.transform(), {}, {10, 10});
  Image& back = makeImage("Back", game.transform(), {}, {100, 100});
  back.sprite = "panel";
  Image& bar = makeImage("Bar", back.transform(), {}, {50, 10});
  bar.type = Image::Type::Filled;
  // Fill amounts are limited to 1, as checked on the collected item below.
  bar.setFillAmount(1.5f);
  auto& hidden = makeImage("Hidden", game.transform(), {}, {10, 10});
  hidden.color.a = 0;
  GameObject& off = makeImage("Off", game.transform(), {}, {10, 10}).gameObject();
  off.setActive(false);
  // The group sits on Back, yet its alpha must also reach the child Bar, whose drawn alpha becomes
  // 0.5.
  back.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
  auto& popup = world.createObject("Popup", &game.transform()).addComponent<Canvas>();
  // Without the override a nested canvas would not be placed by its own number. With it, Popup
  // forms a separate entry at 5, between Game at 0 and the top canvas.
  popup.setOverrideSorting(true);
  popup.setSortingOrder(5);
  makeImage("PopupImage", popup.transform(), {}, {10, 10});

  const auto draws = collectUiDraws(world);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].canvas, &game);
  EXPECT_EQ(draws[1].canvas, &popup);
  EXPECT_EQ(draws[2].canvas, &top);
  // Of Game's images only Back and its child Bar remain: Hidden has zero alpha, Off is inactive
  // and PopupImage belongs to the nested canvas.
  ASSERT_EQ(draws[0].items.size(), 2u);
  EXPECT_EQ(draws[0].items[0].image, &back);
  EXPECT_EQ(draws[0].items[1].image, &bar);
  EXPECT_FLOAT_EQ(draws[0].items[1].color.a, 0.5f);
  EXPECT_FLOAT_EQ(draws[0].items[1].image->fillAmount(), 1.0f);
  // 100 units centred on the 1280 x 720 screen start at 640 - 50 = 590 and 360 - 50 = 310.
  EXPECT_EQ(draws[0].items[0].screenRect, (Rect{590, 310, 100, 100}));
  EXPECT_EQ(draws[1].items.size(), 1u);
}

}  // namespace
}  // namespace th
