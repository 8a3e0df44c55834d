/*
 * Checks how game::parseLangFile turns XML text into sections of id and text, and what it logs
 * when the text is faulty. A table of broken inputs shares one test that looks at the entries kept
 * and at the error line; separate tests cover nesting, repeated sections and empty input. The last
 * two tests read the shipped language file and compare its sections and ids with what the game
 * needs, so they depend on that file and not just on the parser.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/story/LangFile.h"
#include "game/story/LangTable.h"

namespace {

constexpr const char* kFile = "test.xml";

// Reduces a section to its ids, so that two languages can be compared while their texts differ.
std::set<std::string> idsOf(const game::LangStrings& strings) {
  std::set<std::string> ids;
  for (const auto& [id, text] : strings) ids.insert(id);
  return ids;
}

// Joins the logged errors into one text, which is printed when an expectation fails.
std::string errorsOf(const th::Log& log) {
  std::string all;
  for (const auto& line : log.lines())
    if (line.level == th::LogLevel::Error) all += line.text + "\n";
  return all;
}

int errorCount(const th::Log& log) {
  int n = 0;
  // The comparison yields 0 or 1, so adding it counts the error lines and passes over the other
  // levels.
  for (const auto& line : log.lines()) n += line.level == th::LogLevel::Error;
  return n;
}

// One broken input with its expected outcome; each input must contain an English entry "a" with
// the text "A", because the shared test looks that entry up whatever the fault is.
struct BadFileCase {
  const char* name;
  const char* text;
  std::vector<std::string> errorFragments;  // all in one logged error line
  std::set<std::string> keptIds;
};

class BadLangFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadLangFile, ReportsFileLineAndIdSkipsTheNodeAndKeepsGoodEntries) {
  const BadFileCase& c = GetParam();
  th::Log log;
  // An empty sink keeps the expected errors out of the test output; the lines are still stored in
  // the log and read back below.
  log.setSink([](const th::LogLine&) {});
  game::LangFile file = game::parseLangFile(c.text, kFile, log);

  // Must be a fatal check, since the following lines dereference the result.
  ASSERT_NE(file.find("English"), nullptr);
  EXPECT_EQ(idsOf(*file.find("English")), c.keptIds);
  EXPECT_EQ(file.find("English")->at("a"), "A");
  bool oneLineHasAll = false;
  for (const auto& line : log.lines()) {
    // Starts from the level and is narrowed by each fragment, so file position, fault and id must
    // all stand in the same error line. Fragments spread over two lines do not pass.
    bool all = line.level == th::LogLevel::Error;
    for (const auto& fragment : c.errorFragments) all = all && line.text.find(fragment) != std::string::npos;
    oneLineHasAll = oneLineHasAll || all;
  }
  EXPECT_TRUE(oneLineHasAll) << errorsOf(log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLangFile,
    ::testing::Values(
        BadFileCase{"Comment",
                    "<lang>\n<English>\n<s name=\"a\">A</s>\n<!-- a note -->\n<s name=\"b\">B</s>\n</English>\n</lang>",
                    {"test.xml:4:", "comment", "after id \"a\""},
                    {"a", "b"}},
        BadFileCase{"LooseText",
                    "<lang>\n<English>\n<s name=\"a\">A</s>\nstray words\n<s name=\"b\">B</s>\n</English>\n</lang>",
                    {"test.xml:4:", "loose text", "after id \"a\""},
                    {"a", "b"}},
        BadFileCase{"DuplicateId",
                    "<lang>\n<English>\n<s name=\"a\">A</s>\n<s name=\"b\">B</s>\n<s name=\"a\">again</s>\n</English>\n</lang>",
                    {"test.xml:5:", "duplicate id \"a\"", "first at line 3"},
                    {"a", "b"}},
        BadFileCase{"EntryWithoutName",
                    "<lang>\n<English>\n<s name=\"a\">A</s>\n<s>nameless</s>\n<s name=\"b\">B</s>\n</English>\n</lang>",
                    {"test.xml:4:", "without a name", "after id \"a\""},
                    {"a", "b"}},
        BadFileCase{"UnclosedEntry",
                    "<lang>\n<English>\n<s name=\"a\">A</s>\n<s name=\"b\">B<s>\n</English>\n</lang>",
                    {"test.xml:4:", "entry \"b\"", "cut short"},
                    {"a"}},
        BadFileCase{"MalformedAfterGoodEntries",
                    "<lang>\n<English>\n<s name=\"a\">A</s>\n<s name=\"b\">B</s>\n</English>\n",
                    {"test.xml:", "malformed XML"},
                    {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The root and entry tag names vary on purpose, because the section comes from the element under
// the root and the id from the name attribute. Text inside nested tags is joined in document
// order, and an entry without content is present with an empty text, unlike a missing section,
// which gives a null pointer.
TEST(LangFile, ReadsEverySectionAndAllTextInsideAnEntry) {
  th::Log log;
  const char* text =
      "<anyroot>\n"
      "  <English><item name=\"a\">A</item><x name=\"mixed\">Hello <b>big</b> world</x></English>\n"
      "  <German><e name=\"a\">Ä</e><e name=\"empty\"/></German>\n"
      "</anyroot>\n";
  game::LangFile file = game::parseLangFile(text, kFile, log);
  EXPECT_EQ(errorCount(log), 0) << errorsOf(log);
  ASSERT_NE(file.find("German"), nullptr);
  EXPECT_EQ(file.find("English")->at("mixed"), "Hello big world");
  EXPECT_EQ(file.find("German")->at("a"), "Ä");
  EXPECT_EQ(file.find("German")->at("empty"), "");
  EXPECT_EQ(file.find("French"), nullptr);
}

TEST(LangFile, DeeplyNestedEntryIsGatheredWithoutExhaustingTheStack) {
  // Large enough that gathering text or freeing nodes by one recursive call per level would be
  // likely to overflow the stack.
  constexpr int kDepth = 200000;
  std::string text = "<lang><English><s name=\"a\">A</s><s name=\"deep\">";
  for (int i = 0; i < kDepth; ++i) text += "<b>";
  text += "x";
  for (int i = 0; i < kDepth; ++i) text += "</b>";
  text += "end</s></English></lang>";
  th::Log log;
  game::LangFile file = game::parseLangFile(text, kFile, log);
  ASSERT_NE(file.find("English"), nullptr);
  // The "x" sits at the innermost level and "end" after the outermost closing tag, so "xend" shows
  // that the walk went all the way down and came back to the entry.
  EXPECT_EQ(file.find("English")->at("deep"), "xend");
  EXPECT_EQ(file.find("English")->at("a"), "A");
}

// A repeated section is not merged into the first one: its entries are ignored as a whole and the
// error names the line of the repeat.
TEST(LangFile, DuplicateSectionKeepsTheFirstAndEmptyTextIsAnEmptyTable) {
  th::Log log;
  log.setSink([](const th::LogLine&) {});
  game::LangFile file = game::parseLangFile(
      "<lang>\n<English><s name=\"a\">first</s></English>\n<English><s name=\"a\">second</s></English>\n</lang>",
      kFile, log);
  EXPECT_EQ(file.find("English")->at("a"), "first");
  EXPECT_TRUE(log.contains("test.xml:3: duplicate section \"English\""));

  th::Log emptyLog;
  emptyLog.setSink([](const th::LogLine&) {});
  // Empty input gives a table without sections and at least one error, so callers receive a usable
  // object and not a failure.
  EXPECT_TRUE(game::parseLangFile("", kFile, emptyLog).sections.empty());
  EXPECT_GE(errorCount(emptyLog), 1);
}

TEST(ShippedLangFile, EverySectionHasExactlyTheEnglishIds) {
  // The source is a function that is called here to get the text; it returns an optional, which is
  // checked before use so that a missing file fails with its path.
  auto text = game::LangTable::fileSource(game::LangTable::shippedPath())();
  ASSERT_TRUE(text.has_value()) << game::LangTable::shippedPath();
  th::Log log;
  game::LangFile file = game::parseLangFile(*text, "lang.xml", log);
  EXPECT_EQ(errorCount(log), 0) << errorsOf(log);

  const std::vector<std::string> languages = {"English", "Turkish", "Portuguese", "Russian", "German",
                                              "French",  "Italian", "Spanish",    "Chinese"};
  // The count together with the lookups below proves that the file has these nine sections and no
  // others. A new language must be added to this list as well.
  EXPECT_EQ(file.sections.size(), languages.size());
  ASSERT_NE(file.find("English"), nullptr);
  const std::set<std::string> english = idsOf(*file.find("English"));
  for (const auto& language : languages) {
    ASSERT_NE(file.find(language), nullptr) << language;
    // Set equality works both ways: an id missing from a translation fails, and so does one that
    // English lacks.
    EXPECT_EQ(idsOf(*file.find(language)), english) << language;
    for (const auto& [id, translation] : *file.find(language)) EXPECT_FALSE(translation.empty()) << language << " " << id;
  }
}

// These ids are looked up by name in the game, so renaming one in the file would show up in play
// as an empty text and an error.
TEST(ShippedLangFile, HoldsTheIdsTheGameAsksFor) {
  th::Log log;
  game::LangFile file = game::parseLangFile(*game::LangTable::fileSource(game::LangTable::shippedPath())(),
                                            "lang.xml", log);
  ASSERT_NE(file.find("English"), nullptr);
  const game::LangStrings& english = *file.find("English");
  for (const char* id : {"t28", "t29", "t30", "t31", "t32", "t80", "t81", "t82", "t83", "t84", "m29", "app_name"})
    EXPECT_EQ(english.count(id), 1u) << id;
  // Five trigger lines for each of the 25 stages, "s00_1" to "s24_5".
  int stageLines = 0;
  // The length is tested first, which keeps the indexes in range for short ids such as "m29".
  // "s00_1" passes with 's' at index 0 and '_' at index 3.
  for (const auto& [id, text] : english) stageLines += id.size() == 5 && id[0] == 's' && id[3] == '_';
  EXPECT_EQ(stageLines, 125);
}

}  // namespace
