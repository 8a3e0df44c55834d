/*
 * Checks two sides of the log: stripping rich-text markup from a line, and passing lines to a sink
 * while keeping them for later queries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

namespace th {
namespace {

TEST(Log, TerminalLinesLoseTheirRichTextTagsOnly) {
  struct Case {
    const char* text;
    const char* plain;
  };
  // The first row also shows that the spaces just inside the removed color tags go, so the plain
  // text begins and ends with "=".
  const Case cases[] = {
      {"<color=#005aff> ============== Cell: ADShowNative , parame: 106 ============ </color>",
       "============== Cell: ADShowNative , parame: 106 ============"},
      {"<b>bold</b> and <i>slanted</i>", "bold and slanted"},
      {"speed < 3 km/h and heat > 90", "speed < 3 km/h and heat > 90"},
      {"a <tag> that is not markup", "a <tag> that is not markup"},
      {"<color=red>unclosed", "unclosed"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(withoutMarkup(c.text), c.plain) << c.text;
}

TEST(Log, DebugLinesReachTheSinkWithTheirLevelAndStayReadable) {
  Log log;
  std::vector<LogLevel> echoed;
  log.setSink([&](const LogLine& line) { echoed.push_back(line.level); });
  log.debug("detail");
  log.info("notice");
  // ASSERT rather than EXPECT, because echoed[0] below would read past the end of an empty vector.
  ASSERT_EQ(echoed.size(), 2u) << "a sink sees every line and decides";
  EXPECT_EQ(echoed[0], LogLevel::Debug);
  EXPECT_TRUE(log.contains("detail")) << "tests still read debug lines back";
}

}  // namespace
}  // namespace th
