#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/levels/Level.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/story/LangFile.h"
#include "game/story/LangTable.h"

namespace content {
namespace {

const std::vector<std::string> kLanguages = {"English", "Turkish", "Portuguese", "Russian", "German",
                                             "French",  "Italian", "Spanish",    "Chinese"};
constexpr int kStages = 25;
constexpr int kLinesPerStage = 5;
/// Speakers of a stage's five lines, in route order.
const char* const kSpeakers[kLinesPerStage] = {"radio", "dalko", "yaven", "dalko", "radio"};
/// Width units the dialogue box holds: three lines of some 45 Latin letters after the speaker's
/// label; a Chinese character is as wide as two letters.
constexpr int kBoxWidthUnits = 130;

std::string twoDigits(int n) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Width of a UTF-8 line in box units: wide (CJK) characters count two.
int widthUnits(const std::string& text) {
  int units = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    units += length >= 3 && lead >= 0xE3 ? 2 : 1;
    i += length;
  }
  return units;
}

/// The shipped language file and every level file in assets/levels.
class StoryLines : public ::testing::Test {
protected:
  void SetUp() override {
    log.setSink([](const th::LogLine&) {});
    lang = game::parseLangFile(readFile(game::LangTable::shippedPath()), "lang.xml", log);
    // The level files; the maps they draw on (levels/maps) hold no stages.
    for (const auto& entry : std::filesystem::directory_iterator(th::Resources::defaultRoot() / "levels")) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = entry.path().filename().string();
      auto level = levels::parseLevel(readFile(entry.path()), name, log);
      ASSERT_TRUE(level.has_value()) << name;
      levelFiles.emplace(name, std::move(*level));
    }
    ASSERT_FALSE(levelFiles.empty());
  }

  /// Every language holds `id` with a text of its own (not the English one copied).
  void expectTranslated(const std::string& id, const std::string& where) {
    const game::LangStrings* english = lang.find("English");
    ASSERT_NE(english, nullptr);
    const auto source = english->find(id);
    ASSERT_NE(source, english->end()) << where << ": " << id << " is not in English";
    EXPECT_FALSE(source->second.empty()) << where << ": " << id;
    for (const std::string& language : kLanguages) {
      const game::LangStrings* section = lang.find(language);
      ASSERT_NE(section, nullptr) << language;
      const auto text = section->find(id);
      if (text == section->end()) {
        ADD_FAILURE() << where << ": " << id << " is missing in " << language;
        continue;
      }
      EXPECT_FALSE(text->second.empty()) << where << ": " << id << " in " << language;
      if (language != "English") {
        EXPECT_NE(text->second, source->second) << where << ": " << id << " in " << language << " is the English text";
      }
    }
  }

  th::Log log;
  game::LangFile lang;
  std::map<std::string, levels::LevelDef> levelFiles;
};

TEST_F(StoryLines, EveryLineALevelFileUsesIsTranslatedInAllNineLanguages) {
  int lines = 0;
  for (const auto& [file, level] : levelFiles)
    for (size_t s = 0; s < level.stages.size(); ++s)
      for (const levels::DialogueDef& line : level.stages[s].dialogue) {
        expectTranslated(line.line, file + " stage " + std::to_string(s));
        ++lines;
      }
  EXPECT_GT(lines, 0) << "no level file places a dialogue trigger";
}

TEST_F(StoryLines, StageLinesOfTheLevelFilesSpeakWithThePlannedVoices) {
  // sSS_k is written for speaker k of the plan; a trigger with another voice shows the wrong face.
  for (const auto& [file, level] : levelFiles)
    for (const levels::StageDef& stage : level.stages)
      for (const levels::DialogueDef& line : stage.dialogue) {
        const std::string& id = line.line;
        if (id.size() != 5 || id[0] != 's' || id[3] != '_' || id[4] < '1' || id[4] > '5') continue;
        EXPECT_EQ(line.speaker, kSpeakers[id[4] - '1']) << file << ": " << id;
      }
}

TEST_F(StoryLines, EveryStageHasItsNameAndFiveLinesThatFitTheDialogueBox) {
  for (int stage = 0; stage < kStages; ++stage) {
    const std::string ss = twoDigits(stage);
    expectTranslated("stage_name_" + ss, "stage " + ss);
    for (int k = 1; k <= kLinesPerStage; ++k) {
      const std::string id = "s" + ss + "_" + std::to_string(k);
      expectTranslated(id, "stage " + ss);
      for (const std::string& language : kLanguages) {
        const game::LangStrings* section = lang.find(language);
        if (!section || !section->count(id)) continue;
        EXPECT_LE(widthUnits(section->at(id)), kBoxWidthUnits) << id << " in " << language << ": " << section->at(id);
      }
    }
  }
}

TEST_F(StoryLines, ScriptedScenesAndTheEndingAreTranslated) {
  for (const char* id : {"t28", "t29", "t30", "t31", "t32", "t80", "t81", "t82", "t83", "t84", "m29", "ending_title",
                         "ending_line", "ending_made_by", "ending_built_with", "ending_thanks"})
    expectTranslated(id, "scripted");
}

}  // namespace
}  // namespace content
