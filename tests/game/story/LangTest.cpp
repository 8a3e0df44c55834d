/*
 * Exercises the lookup object game::Lang on top of the world's shared LangTable. The fixture
 * replaces the table's source with a two-section text, and each test creates a Lang for a language
 * and asks it for ids, then counts what was logged. Replacing the source before the first lookup
 * matters, because the table keeps its parsed file while caching is on. Two further tests leave
 * the fixture aside to cover a missing resource and the shipped one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "game/story/Lang.h"
#include "game/story/LangTable.h"
#include "tests/support/TestWorld.h"

namespace {

int errorCount(th::World& world) {
  int n = 0;
  for (const auto& line : world.log().lines()) n += line.level == th::LogLevel::Error ? 1 : 0;
  return n;
}

// German lacks "bye" on purpose, which gives the tests an id that one section has and the other
// does not.
constexpr const char* kTwoSections =
    "<lang>\n"
    "<English><s name=\"hello\">Hello</s><s name=\"bye\">Bye</s></English>\n"
    "<German><s name=\"hello\">Hallo</s></German>\n"
    "</lang>\n";

class LangTest : public ::testing::Test {
protected:
  LangTest() { game::LangTable::of(*world).setSource(game::LangTable::textSource(kTwoSections), "two.xml"); }
  th::testing::TestWorld world;
};

TEST_F(LangTest, LoadsTheAskedSection) {
  game::Lang lang(*world, "", "German", false);
  EXPECT_EQ(lang.language(), "German");
  EXPECT_EQ(lang.getString("hello"), "Hallo");
  EXPECT_EQ(world->log().count("does not exist"), 0);
}

// The fallback works on the whole section: language() reports English afterwards, and both
// messages are logged once.
TEST_F(LangTest, MissingSectionLoadsEnglishWithItsTwoErrors) {
  game::Lang lang(*world, "", "Klingon", false);
  EXPECT_EQ(lang.language(), "English");
  EXPECT_EQ(lang.getString("bye"), "Bye");
  EXPECT_EQ(world->log().count("The specified language does not exist: Klingon"), 1);
  EXPECT_EQ(world->log().count("It turns english"), 1);
}

// A missing id does not fall back to English, although that section has "bye"; the result is an
// empty text.
TEST_F(LangTest, MissingIdGivesEmptyTextAndOneError) {
  game::Lang lang(*world, "", "German", false);
  EXPECT_EQ(lang.getString("bye"), "");
  EXPECT_EQ(world->log().count("The specified string does not exist: bye"), 1);
  EXPECT_EQ(errorCount(*world), 1);
}

TEST_F(LangTest, CachedLookupsMatchAFreshParseAndReloadReadsTheResourceAgain) {
  auto& table = game::LangTable::of(*world);
  const auto cached = table.file();
  // Compares the handles themselves, so an equal but newly parsed table would fail here.
  EXPECT_EQ(table.file(), cached) << "a second lookup parses again while caching is on";

  table.setCaching(false);
  const auto fresh = table.file();
  // Both handles are still held, so the new table cannot share the old one's address. The contents
  // are compared next and must be equal.
  EXPECT_NE(fresh, cached);
  EXPECT_EQ(fresh->sections, cached->sections);

  table.setCaching(true);
  // Caching is on again and a table has already been parsed, so "Hi" is found only if setting a
  // new source discards it.
  table.setSource(game::LangTable::textSource("<l><English><s name=\"hello\">Hi</s></English></l>"), "new.xml");
  EXPECT_EQ(game::Lang(*world, "", "English", false).getString("hello"), "Hi");
}

TEST(LangResource, MissingResourceIsOneErrorAndEmptyTexts) {
  th::testing::TestWorld world;
  // The source returns an empty optional, which stands for a resource that could not be read. Two
  // Lang objects are created to show that the error is logged once and not per object.
  game::LangTable::of(*world).setSource([] { return std::optional<std::string>(); }, "gone.xml");
  game::Lang first(*world, "", "English", false);
  game::Lang second(*world, "", "English", false);
  EXPECT_EQ(second.getString("app_name"), "");
  EXPECT_EQ(world->log().count("the language resource \"lang\" is missing (gone.xml)"), 1);
}

// No source is set here, so the table reads its default one.
TEST(LangResource, ReadsTheShippedFileThroughTheWorldsResources) {
  th::testing::TestWorld world;
  EXPECT_EQ(game::Lang(*world, "", "English", false).getString("app_name"), "Timberhaul");
  EXPECT_EQ(errorCount(*world), 0);
}

}  // namespace
