/*
 * Exercises how game objects live, are copied and are found. The object tests build a small
 * hierarchy in a fresh world, change it through destroy, instantiate, setActive or setParent, and
 * compare handles and lookups with what should remain. Destruction has two stages here: handles
 * and lookups forget an object at once, while its memory goes when a frame runs, so some tests
 * step the world and look again. Message delivery, event subscriptions and the bounds of random
 * ranges are covered as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "tests/support/TestWorld.h"

namespace {

using th::testing::TestWorld;

// Holds the kinds of field a copy must treat differently: handles into and out of the copied
// hierarchy, a handle to a component, a handle hidden in a function, and plain values.
class Pointer : public th::Behaviour<Pointer> {
public:
  th::Ref<th::GameObject> inside;
  th::Ref<th::GameObject> outside;
  th::Ref<Pointer> sibling;
  std::function<th::GameObject*()> listener;
  int value = 0;
  // Copied like any other field, so a clone counts on from its source's number instead of from
  // zero.
  int awakeCount = 0;
  void awake() override { ++awakeCount; }
};

TEST(Objects, RefReadsNullAfterDestroyAndObjectLeavesLookupsAtOnce) {
  TestWorld tw;
  auto& parent = tw->createObject("parent");
  auto& child = tw->createObject("child", &parent.transform());
  child.setTag("Player");
  th::Ref<th::GameObject> ref(child);
  th::Ref<Pointer> component(child.addComponent<Pointer>());
  EXPECT_EQ(tw->findWithTag("Player"), &child);
  // Only the parent is destroyed; the child, its component and its tag entry must go with it,
  // before any frame runs.
  tw->destroy(parent);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(component);
  EXPECT_EQ(tw->find("child"), nullptr);
  EXPECT_EQ(tw->findWithTag("Player"), nullptr);
  // Passing true includes inactive objects, so null here means the component is really gone and
  // not merely hidden.
  EXPECT_EQ(tw->findObjectOfType<Pointer>(true), nullptr);
  tw.frames(1);  // memory freed here; the handle must still read null
  EXPECT_EQ(ref.get(), nullptr);
}

TEST(Objects, CopyRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  TestWorld tw;
  auto& outside = tw->createObject("outside");
  auto& root = tw->createObject("Truck");
  auto& wheel = tw->createObject("Wheel", &root.transform());
  auto& a = root.addComponent<Pointer>();
  auto& b = wheel.addComponent<Pointer>();
  a.inside = wheel;
  a.outside = outside;
  a.sibling = b;
  a.value = 7;
  th::Ref<th::GameObject> captured(wheel);
  // The closure holds its own handle by value. If copying left closures alone, the clone's
  // listener would return the original wheel.
  a.listener = [captured] { return captured.get(); };

  auto& copy = tw->instantiate(root, th::Vector3{1, 2, 3}, th::Quaternion::identity());
  EXPECT_EQ(copy.name(), "Truck(Clone)");
  auto* c = copy.getComponent<Pointer>();
  ASSERT_NE(c, nullptr);
  th::GameObject* copiedWheel = &copy.transform().child(0).gameObject();
  EXPECT_EQ(copiedWheel->name(), "Wheel");
  EXPECT_EQ(c->inside.get(), copiedWheel);
  EXPECT_EQ(c->outside.get(), &outside);
  EXPECT_EQ(c->sibling.get(), copiedWheel->getComponent<Pointer>());
  EXPECT_EQ(c->listener(), copiedWheel) << "handles captured by listeners are remapped too";
  EXPECT_EQ(c->value, 7);
  // The source was awakened once, so the copy starts at 1 and its own awake makes it 2.
  EXPECT_EQ(c->awakeCount, a.awakeCount + 1) << "a copy carries its source's fields and is awakened on creation";
  EXPECT_NEAR(copy.transform().position().y, 2.0f, 1e-6);
}

TEST(Objects, TemplatePrototypeIsBuiltOnceStaysDormantAndKeepsEdits) {
  TestWorld tw;
  int builds = 0;
  auto& templates = tw->system<th::Templates>();
  // Runs when the prototype is first needed. It captures a local by reference, which is fine
  // because the world is stepped and used only within this test.
  templates.add("UI/Marker", [&](th::World& w, th::GameObject& root) {
    ++builds;
    root.addComponent<Pointer>();
    w.createObject("Icon", &root.transform());
  });
  th::GameObject* prototype = templates.prototype("UI/Marker");
  ASSERT_NE(prototype, nullptr);
  EXPECT_FALSE(prototype->activeInHierarchy());
  EXPECT_EQ(prototype->getComponent<Pointer>()->awakeCount, 0) << "a prototype never runs";
  EXPECT_EQ(tw->findObjectOfType<Pointer>(true), nullptr) << "prototypes are not found by type";
  // The edit is made on the prototype, not in the builder, so finding scale 2 on an instance below
  // proves that instances are copied from the prototype and not built afresh.
  prototype->transform().setLocalScale({2, 2, 2});

  auto* first = templates.instantiate(th::Template("UI/Marker"));
  auto* second = templates.instantiate(th::Template("UI/Marker"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(first->activeInHierarchy());
  // The dormant prototype contributes 0, so this 1 is the instance's own awake.
  EXPECT_EQ(first->getComponent<Pointer>()->awakeCount, 1);
  EXPECT_FLOAT_EQ(second->transform().localScale().x, 2.0f);
  EXPECT_NE(first->transform().find("Icon"), nullptr);

  // An unknown template gives null and leaves its name in the log, so callers must check the
  // result.
  EXPECT_EQ(templates.instantiate(th::Template("UI/Nope")), nullptr);
  EXPECT_TRUE(tw->log().contains("UI/Nope"));
}

TEST(Objects, TypeLookupFollowsComponentsAddedAndDestroyedBetweenLookups) {
  TestWorld tw;
  auto& first = tw->createObject("first").addComponent<Pointer>();
  // Looking up before and after each change would expose a result remembered from an earlier
  // lookup.
  EXPECT_EQ(tw->findObjectsOfType<Pointer>(), std::vector<Pointer*>{&first});
  auto& second = tw->createObject("second").addComponent<Pointer>();
  EXPECT_EQ(tw->findObjectsOfType<Pointer>(), (std::vector<Pointer*>{&first, &second})) << "in creation order";
  tw->destroy(first.gameObject());
  EXPECT_EQ(tw->findObjectOfType<Pointer>(), &second);
  tw.frames(1);  // first's memory goes and the component list closes up
  auto& third = tw->createObject("third").addComponent<Pointer>();
  EXPECT_EQ(tw->findObjectsOfType<Pointer>(), (std::vector<Pointer*>{&second, &third}));
}

TEST(Objects, LookupsSkipInactiveButTypeLookupCanIncludeThem) {
  TestWorld tw;
  auto& panel = tw->createObject("Panel");
  panel.addComponent<Pointer>();
  panel.setActive(false);
  EXPECT_EQ(tw->find("Panel"), nullptr);
  EXPECT_EQ(tw->findObjectOfType<Pointer>(), nullptr);
  EXPECT_NE(tw->findObjectOfType<Pointer>(true), nullptr);

  auto& canvas = tw->createObject("Canvas");
  tw->createObject("Btn", &canvas.transform());
  // A slash steps from parent to child, so this finds Btn under Canvas.
  EXPECT_NE(tw->find("Canvas/Btn"), nullptr);
  EXPECT_EQ(tw->find("Canvas/Missing"), nullptr);
}

TEST(Objects, DelayedDestroyCountsGameTime) {
  TestWorld tw;
  th::Ref<th::GameObject> chip(tw->createObject("chip"));
  tw->destroy(*chip, 1.0f);
  tw->time().timeScale = 0;
  // Two real seconds exceed the one-second delay, but at time scale 0 none of it counts as game
  // time.
  tw.realSeconds(2.0);
  EXPECT_TRUE(chip);
  tw->time().timeScale = 1;
  tw.gameSeconds(1.0);
  // One more frame leaves room for a destroy that falls due at the very end of the second.
  tw.frames(1);
  EXPECT_FALSE(chip);
}

TEST(Objects, ReparentingKeepsWorldPoseUnlessAsked) {
  TestWorld tw;
  auto& a = tw->createObject("a");
  a.transform().setPosition({10, 0, 0});
  a.transform().setEulerAngles({0, 90, 0});
  auto& b = tw->createObject("b");
  b.transform().setPosition({10, 0, 5});
  // By default the world position is kept and the local one is recomputed. The world offset from a
  // is (0, 0, 5), and a's right axis now points along -Z, so local x becomes -5.
  b.transform().setParent(&a.transform());
  EXPECT_NEAR((b.transform().position() - th::Vector3{10, 0, 5}).magnitude(), 0.0f, 1e-4);
  EXPECT_NEAR(b.transform().localPosition().x, -5.0f, 1e-4) << "+90 about Y turns forward into right";
  // With false the local values are kept instead, so the old local x of -5 is now read as a world
  // coordinate and the object jumps from x 10 to -5.
  b.transform().setParent(nullptr, false);
  EXPECT_NEAR(b.transform().position().x, -5.0f, 1e-4);
}

class Listener : public th::Behaviour<Listener> {
public:
  std::vector<std::string> heard;
  // The return value tells the sender whether this component answered; sendMessage is false when
  // none did.
  bool onMessage(std::string_view name, const th::MessageArg& arg) override {
    if (name != "LangThis") return false;
    heard.push_back(arg.text());
    return true;
  }
};

TEST(Objects, NamedMessagesReachEveryAnsweringComponentInOrder) {
  TestWorld tw;
  auto& o = tw->createObject("InfoText");
  auto& first = o.addComponent<Listener>();
  // Sits between the two listeners and does not override onMessage, so delivery must carry on past
  // a component that gives no answer.
  o.addComponent<Pointer>();
  auto& second = o.addComponent<Listener>();
  EXPECT_TRUE(o.sendMessage("LangThis", "t28"));
  EXPECT_FALSE(o.sendMessage("Unknown"));
  EXPECT_EQ(first.heard, std::vector<std::string>{"t28"});
  EXPECT_EQ(second.heard, std::vector<std::string>{"t28"});
}

TEST(Objects, EventsDropDestroyedSubscribers) {
  TestWorld tw;
  auto& a = tw->createObject("a").addComponent<Listener>();
  auto& b = tw->createObject("b").addComponent<Listener>();
  int calls = 0;
  tw->events().subscribe("MusicOn", a, [&](const th::MessageArg&) { ++calls; });
  tw->events().subscribe("MusicOn", b, [&](const th::MessageArg&) { ++calls; });
  tw->destroy(b.gameObject());
  tw->events().raise("MusicOn");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tw->events().count("MusicOn"), 1u);
}

// The integer range excludes its upper bound while the float range may reach it. With 15 possible
// integers, 2000 draws are ample to meet the lowest one, and the fixed seed is there to make runs
// repeatable.
TEST(Objects, RandomRangesMatchTheirBounds) {
  th::Random random(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = random.range(5, 20);
    ASSERT_GE(v, 5);
    ASSERT_LT(v, 20);
    sawLow |= v == 5;
    float f = random.range(0.6f, 1.0f);
    ASSERT_GE(f, 0.6f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty integer range gives its lower bound.
  EXPECT_EQ(random.range(3, 3), 3);
}

}  // namespace
