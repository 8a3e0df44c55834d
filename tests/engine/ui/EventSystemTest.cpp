/*
 * Sends pointer events at UI built in code and checks which object is hit, which callbacks follow
 * and in what order. Most tests use the fixture's down, move and up, which pass events straight to
 * the event system; the last one goes through the input layer and a world step. A press is
 * remembered from down until release, or until a scroll view takes over the drag, and a click
 * depends on it. Positions are given from the screen centre, with y pointing up.
 */
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace th {
namespace {

/// Records every pointer event it gets, with the pressed object's parent as a lock button reads it.
class Recorder : public Behaviour<Recorder>, public PointerHandler {
public:
  // Events in order of arrival, so one comparison checks both which came and their sequence.
  std::vector<std::string> seen;
  void onPointerDown(const PointerEventData&) override { seen.push_back("down"); }
  void onPointerUp(const PointerEventData&) override { seen.push_back("up"); }
  void onPointerEnter(const PointerEventData&) override { seen.push_back("enter"); }
  void onPointerExit(const PointerEventData&) override { seen.push_back("exit"); }
  void onPointerClick(const PointerEventData&) override {
    // Reads the press from inside the click callback, which works only if the event system clears
    // it after the click has been delivered. The pressed object needs a parent; here Lock sits in
    // Cell3, giving "click:Cell3".
    auto* pressed = world().system<EventSystem>().currentPressed();
    seen.push_back("click:" + (pressed ? pressed->transform().parent()->gameObject().name() : "none"));
  }
};

TEST_F(UiTest, ReleaseOverThePressedObjectClicksAndThePressIsKnownMeanwhile) {
  Canvas& canvas = makeCanvas("Canvas");
  RectBox& cell = makeBox("Cell3", canvas.transform(), {}, {200, 200});
  Image& lock = makeImage("Lock", cell.transform(), {}, {100, 100});
  auto& recorder = lock.gameObject().addComponent<Recorder>();
  down(centre());
  EXPECT_EQ(events.currentPressed(), &lock.gameObject());
  up(centre());
  EXPECT_EQ(events.currentPressed(), nullptr);
  // The second press ends 300 pixels to the right, outside the 100 pixel wide lock. The pressed
  // object still gets its "up", then "exit", but no click. In the first press "exit" also follows
  // the release, as the pointer has then gone.
  down(centre());
  up(centre({300, 0}));  // released elsewhere: no click
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"enter", "down", "up", "click:Cell3", "exit",
                                                     "enter", "down", "up", "exit"}));
}

TEST_F(UiTest, HitsFollowCanvasOrderThenDrawOrderAndSkipNonTargets) {
  Canvas& low = makeCanvas("Low", 0);
  Canvas& high = makeCanvas("High", 10);
  Image& under = makeImage("Under", high.transform(), {}, {100, 100});
  // Created after Under in the same canvas, so it draws later and is hit first where the two
  // overlap.
  Image& over = makeImage("Over", high.transform(), {}, {100, 100});
  Image& lowImage = makeImage("LowImage", low.transform(), {}, {400, 400});
  EXPECT_EQ(events.raycast(centre()), &over.gameObject());
  over.raycastTarget = false;
  EXPECT_EQ(events.raycast(centre()), &under.gameObject());
  under.color.a = 0;  // invisible but still a target
  EXPECT_EQ(events.raycast(centre()), &under.gameObject());
  // With Over not a target and Under inactive, the higher canvas has nothing left to hit and the
  // pointer falls through to the lower one.
  under.gameObject().setActive(false);
  EXPECT_EQ(events.raycast(centre()), &lowImage.gameObject());
  // Raising this canvas from 0 to 20 puts it above the other's 10, so its image wins even with
  // Under active again.
  low.setSortingOrder(20);
  under.gameObject().setActive(true);
  EXPECT_EQ(events.raycast(centre()), &lowImage.gameObject());
  // The widest image reaches 200 pixels from the centre, so a point at 300 hits nothing.
  EXPECT_EQ(events.raycast(centre({300, 0})), nullptr);
}

TEST_F(UiTest, TransparencyGroupsLetPointersThroughOrBlockWithoutClicks) {
  Canvas& canvas = makeCanvas("Canvas");
  // Larger than the dialog and created before it, so it lies beneath and gets the taps that the
  // dialog lets through.
  Image& backImage = makeImage("Back", canvas.transform(), {}, {300, 300});
  auto& back = backImage.gameObject().addComponent<Button>();
  RectBox& dialog = makeBox("Dialog", canvas.transform(), {}, {200, 200});
  auto& group = dialog.gameObject().addComponent<CanvasGroup>();
  Image& okImage = makeImage("Ok", dialog.transform(), {}, {100, 100});
  auto& ok = okImage.gameObject().addComponent<Button>();
  int backClicks = 0, okClicks = 0;
  back.onClick.addListener([&] { ++backClicks; });
  ok.onClick.addListener([&] { ++okClicks; });

  tap(centre());
  EXPECT_EQ(okClicks, 1);
  group.interactable = false;  // still blocks, but the button does nothing
  tap(centre());
  EXPECT_EQ(events.raycast(centre()), &okImage.gameObject());
  group.blocksRaycasts = false;  // pointers pass to what lies beneath
  tap(centre());
  // The count is still 1 after three taps: the second was blocked without a click and the third
  // went to the button behind.
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(backClicks, 1);
  group.blocksRaycasts = true;
  group.interactable = true;
  group.setAlpha(0);  // a faded-out group still blocks
  tap(centre());
  EXPECT_EQ(okClicks, 2);
}

TEST_F(UiTest, DraggingMovesASliderAndAScrollViewTakesDragsFromItsButtons) {
  Canvas& canvas = makeCanvas("Canvas");
  Image& leverImage = makeImage("Lever", canvas.transform(), {-300, 0}, {40, 300});
  auto& lever = leverImage.gameObject().addComponent<Slider>();
  // The lever is 300 tall and centred at y = 0, so its value runs from 0 at y = -150 to 3 at y =
  // 150.
  lever.direction = Slider::Direction::BottomToTop;
  lever.setWholeNumbers(true);
  lever.setRange(0, 3);
  std::vector<float> heard;
  lever.onValueChanged.addListener([&](float v) { heard.push_back(v); });
  // Pressing at the very bottom asks for the value the slider already has, so nothing is heard
  // yet.
  const Vector2 leverAt = centre({-300, -150});
  down(leverAt);
  // Half way up gives 1.5, which rounds to 2. The next move goes beyond the top and is clamped to
  // 3.
  move(leverAt + Vector2{0, 150}, {0, 150});
  move(leverAt + Vector2{0, 400}, {0, 250});
  up(leverAt + Vector2{0, 400});
  EXPECT_EQ(heard, (std::vector<float>{2, 3}));

  Image& viewImage = makeImage("View", canvas.transform(), {200, 0}, {200, 200});
  auto& scroll = viewImage.gameObject().addComponent<ScrollRect>();
  RectBox& content = makeBox("Content", viewImage.transform(), {}, {200, 600});
  // Pivot and anchors at the top edge make an anchored y of 0 mean scrolled to the top. The 600
  // tall content in a 200 tall view leaves 400 units to scroll.
  content.setPivot({0.5f, 1});
  content.setAnchors({0.5f, 1}, {0.5f, 1});
  scroll.content = &content;
  Image& itemImage = makeImage("Item", content.transform(), {}, {200, 100});
  itemImage.gameObject().getComponent<RectBox>()->setAnchors({0.5f, 1}, {0.5f, 1});
  // Half the item's height of 100, which puts its top edge level with the content's. On screen it
  // spans y from 0 to 100, so the press at y = 50 hits its middle.
  itemImage.gameObject().getComponent<RectBox>()->setAnchoredPosition({0, -50});
  auto& item = itemImage.gameObject().addComponent<Button>();
  int clicks = 0;
  item.onClick.addListener([&] { ++clicks; });
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1);
  const Vector2 itemAt = centre({200, 50});
  down(itemAt);
  EXPECT_EQ(events.currentPressed(), &itemImage.gameObject());
  // Once the pointer has been dragged this far the scroll view owns it and the button's press is
  // cancelled, so the later release cannot click.
  move(itemAt + Vector2{0, 150}, {0, 150});
  EXPECT_EQ(events.currentPressed(), nullptr);
  move(itemAt + Vector2{0, 1000}, {0, 850});  // clamped at the bottom end
  up(itemAt + Vector2{0, 1000});
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0);
  // Undoes the scroll in one call; with the top pivot that means an anchored y of exactly 0.
  scroll.scrollToTop();
  EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0);
}

TEST(EventSystem, ReadsPointerEventsFromTheInputLayerInTheSameFrame) {
  // Builds its own world because the fixture has no Input system and calls the event system
  // directly.
  World world;
  auto& input = world.addSystem<Input>();
  world.addSystem<EventSystem>(world).setScreen(ScreenInfo::full(UiTest::kWidth, UiTest::kHeight));
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& go = world.createObject("Go", &canvas.transform());
  go.addComponent<RectBox>();
  go.addComponent<Image>();
  auto& button = go.addComponent<Button>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  // The injected press must reach the button within the single step that follows. Down and up get
  // a step each, so the pressed state can be seen between them.
  input.injectPointerDown(0, UiTest::centre());
  world.step(1.0f / 60);
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(clicks, 0);
  input.injectPointerUp(0, UiTest::centre());
  world.step(1.0f / 60);
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace th
