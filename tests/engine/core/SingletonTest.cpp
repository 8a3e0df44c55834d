/*
 * Checks the two one-per-world helpers: a system created on first request, and a component slot
 * that is claimed, held and freed. Neither test steps the world, so results must hold without a
 * frame passing.
 */
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace {

class Counter final : public th::System {
public:
  explicit Counter(int start) : value(start) {}
  int value;
};

class Facade : public th::Behaviour<Facade> {};

TEST(Singleton, AServiceIsAddedOnceWithTheArgumentsOfTheFirstAsk) {
  th::World world;
  Counter& first = th::singletonSystem<Counter>(world, 7);
  // The system already exists, so 99 is ignored and the value stays 7.
  Counter& again = th::singletonSystem<Counter>(world, 99);
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(again.value, 7);
  EXPECT_EQ(world.findSystem<Counter>(), &first);
}

TEST(Singleton, TheFirstLiveComponentHoldsTheSlotUntilItIsDestroyed) {
  th::World world;
  EXPECT_EQ(th::instanceOf<Facade>(world), nullptr);
  auto& first = world.createObject("first").addComponent<Facade>();
  auto& second = world.createObject("second").addComponent<Facade>();
  EXPECT_TRUE(th::claimInstance(world, first));
  // A repeated claim by the holder succeeds and changes nothing.
  EXPECT_TRUE(th::claimInstance(world, first));
  EXPECT_FALSE(th::claimInstance(world, second));
  EXPECT_EQ(th::instanceOf<Facade>(world), &first);

  // Frees the slot at once, but second does not inherit it; it has to claim again.
  world.destroy(first.gameObject());
  EXPECT_EQ(th::instanceOf<Facade>(world), nullptr);
  EXPECT_TRUE(th::claimInstance(world, second));
  EXPECT_EQ(th::instanceOf<Facade>(world), &second);
}

}  // namespace
