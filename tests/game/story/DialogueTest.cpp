/*
 * Plays dialogue lines in a small test world and checks what is on show at given moments: the
 * typed text, the speaker's picture, the fading box and the event raised when a line starts. The
 * fixture puts the text, the language lookup and the typewriter on one object; say() sets the
 * speaker and then sends the line's id to that object as a message. The tests advance frames, game
 * time or real time between checks. Each wait adds to the earlier ones, so changing one shifts the
 * moments checked after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "game/story/GetLang.h"
#include "game/story/LangTable.h"
#include "game/story/Story.h"
#include "game/story/fontShow.h"
#include "game/story/typeText.h"
#include "game/story/typeWriter.h"
#include "tests/support/TestWorld.h"

namespace {

// The long line has to be still typing after 20 frames so that it can be interrupted or paused;
// the short one has to be finished within half a second.
constexpr const char* kLines =
    "<lang><English>"
    "<s name=\"long\">This line is long enough to take a good second to type out.</s>"
    "<s name=\"short\">Go.</s>"
    "<s name=\"first\">First line.</s>"
    "<s name=\"second\">Second line.</s>"
    "</English></lang>";
constexpr const char* kLongLine = "This line is long enough to take a good second to type out.";

class Dialogue : public ::testing::Test {
protected:
  Dialogue() {
    game::addStorySystems(*world);
    game::LangTable::of(*world).setSource(game::LangTable::textSource(kLines), "lines.xml");
    // Holds back the awakening of the new components until the constructor ends, by which time the
    // writer has its box, avatar and picture names.
    th::World::CreationBatch batch(*world);
    info = &world->createObject("InfoText");
    text = &info->addComponent<th::Text>();
    info->addComponent<game::fontShow>();
    info->addComponent<game::GetLang>();
    writer = &info->addComponent<game::typeWriter>();
    box = &world->createObject("Box").addComponent<th::Image>();
    picture = &world->createObject("Avatar").addComponent<th::RawImage>();
    // Both images start invisible, so a later alpha above zero proves that the fade-in ran.
    box->color.a = 0;
    picture->color.a = 0;
    writer->parentm = box;
    writer->avatar = picture;
    writer->Dalko = "Textures/Dalko";
    writer->Yaven = "Textures/Yaven";
    writer->Telsiz = "Textures/Radio";
  }

  // The speaker must be set before the message goes out, because the message carries the id alone
  // and the label is typed ahead of the text.
  void say(game::Speaker speaker, const char* id) {
    writer->setSpeaker(speaker);
    info->sendMessage("LangThis", id);
  }
  // Counts the typing components left on the object; the tests use it to show that an interrupted
  // line leaves no second typist behind.
  size_t typists() const { return info->getComponents<game::typeText>().size(); }

  th::testing::TestWorld world;
  th::GameObject* info = nullptr;
  th::Text* text = nullptr;
  game::typeWriter* writer = nullptr;
  th::Image* box = nullptr;
  th::RawImage* picture = nullptr;
};

TEST_F(Dialogue, TypesTheLabelAndLineThenHoldsFiveSecondsAndFadesOut) {
  say(game::Speaker::Dalko, "short");
  world.gameSeconds(0.5);
  EXPECT_EQ(text->text, "Dalko: Go.");
  EXPECT_EQ(picture->texture, "Textures/Dalko");
  EXPECT_TRUE(writer->Show);

  world.gameSeconds(0.6);
  EXPECT_NEAR(picture->color.a, 1.0f, 1e-5);
  EXPECT_NEAR(box->color.a, 1.0f / game::typeWriter::kBackgroundFaintness, 1e-5);

  // This reaches 4.9 s after the start, inside the hold. The next wait reaches 5.4 s, which is
  // past it provided the ten characters of "Dalko: Go." were typed in the first 0.4 s.
  world.gameSeconds(3.8);
  EXPECT_TRUE(writer->Show) << "the box holds 5 s after the last character";
  world.gameSeconds(0.5);
  EXPECT_FALSE(writer->Show);
  world.gameSeconds(1.05);
  EXPECT_FLOAT_EQ(picture->color.a, 0.0f);
  EXPECT_FLOAT_EQ(box->color.a, 0.0f);
  EXPECT_EQ(text->text, "");
}

TEST_F(Dialogue, ASecondLineWhileTheFirstTypesStopsTheFirstWhereItIs) {
  say(game::Speaker::Dalko, "long");
  world.frames(20);
  const std::string partial = text->text;
  // The two bounds make sure the line is caught part way: more than the 7 characters of the label,
  // fewer than label and line together. Outside them the comparison below would prove nothing.
  ASSERT_GT(partial.size(), std::string("Dalko: ").size());
  ASSERT_LT(partial.size(), std::string("Dalko: ").size() + std::string(kLongLine).size());

  say(game::Speaker::Radio, "short");
  // Four frames is a gap in which the old line has stopped and the new one has not yet replaced
  // the text.
  world.frames(4);
  EXPECT_EQ(text->text, partial) << "the first line goes no further";
  world.gameSeconds(0.5);
  EXPECT_EQ(text->text, "Radio: Go.");
  EXPECT_EQ(typists(), 1u);
}

TEST_F(Dialogue, TwoLinesStartedWithinATenthLeaveTheNewerOne) {
  say(game::Speaker::Dalko, "first");
  world.frames(3);
  say(game::Speaker::Yaven, "second");
  world.gameSeconds(1);
  EXPECT_EQ(text->text, "Yaven: Second line.");
  EXPECT_EQ(picture->texture, "Textures/Yaven");
  EXPECT_EQ(typists(), 1u);
}

TEST_F(Dialogue, TypingAndTheHoldStopWhilePaused) {
  say(game::Speaker::Yaven, "long");
  world.frames(20);
  // Freezes game time while real time goes on, so typing driven by real time would show up as a
  // changed text or counter.
  world->time().timeScale = 0;
  const std::string typed = text->text;
  const float counter = writer->counter;
  world.realSeconds(3);
  EXPECT_EQ(text->text, typed);
  EXPECT_FLOAT_EQ(writer->counter, counter);

  world->time().timeScale = 1;
  world.gameSeconds(1.5);
  EXPECT_EQ(text->text, std::string("Yaven: ") + kLongLine);
  world->time().timeScale = 0;
  world.realSeconds(10);
  EXPECT_TRUE(writer->Show) << "the 5 s hold does not run out while paused";
}

TEST_F(Dialogue, EveryLineStartRaisesTheAdTriggerAndAMissingIdTypesOnlyTheLabel) {
  // Counts line starts through the event, which must fire for the missing id as well, hence two
  // calls from one good line and one bad one.
  int adCalls = 0;
  world->events().subscribe(game::typeWriter::kLineStartEvent, *info, [&](const th::MessageArg&) { ++adCalls; });
  say(game::Speaker::Radio, "short");
  world.gameSeconds(0.5);
  say(game::Speaker::Radio, "not_there");
  world.gameSeconds(0.5);
  EXPECT_EQ(adCalls, 2);
  EXPECT_EQ(text->text, "Radio: ");
  EXPECT_EQ(world->log().count("The specified string does not exist: not_there"), 1);
}

// The sample holds characters of 1, 2 and 3 bytes starting at offsets 0, 1 and 3. The last check
// passes the first two bytes of a three-byte character and expects length 1, so that typing can
// move on without reading past the end.
TEST(TypeText, AppendsWholeUtf8Characters) {
  const std::string line = "Aé猫";
  EXPECT_EQ(game::utf8CharacterLength(line, 0), 1u);
  EXPECT_EQ(game::utf8CharacterLength(line, 1), 2u);
  EXPECT_EQ(game::utf8CharacterLength(line, 3), 3u);
  EXPECT_EQ(game::utf8CharacterLength(std::string("\xE7\x8C"), 0), 1u) << "a cut character is a stray byte";
}

}  // namespace
