/*
 * Checks that a story trigger volume hands its line to the text writer when the truck drives in,
 * and that it does so once. The fixture wires a text object, its writer with three speaker
 * pictures, and a volume with a trigger and a renderer; the test then calls the trigger's enter
 * handler directly instead of running physics. The picture is checked straight after the call, and
 * the text after a second of game time. Each parameter row pairs the speaker flags with the
 * picture and text they must give.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/story/GetLang.h"
#include "game/story/TextTrigger.h"
#include "game/story/fontShow.h"
#include "game/story/typeWriter.h"
#include "tests/support/TestWorld.h"

namespace {

struct SpeakerCase {
  // Both flags may be set: the first row sets both and expects Dalko, so Dalko wins; with neither
  // set the line belongs to the radio.
  bool dalko;
  bool yaven;
  const char* picture;
  const char* shown;
};

class TextTriggerTest : public ::testing::TestWithParam<SpeakerCase> {
protected:
  TextTriggerTest() {
    th::World::CreationBatch batch(*world);
    auto& info = world->createObject("InfoText");
    text = &info.addComponent<th::Text>();
    info.addComponent<game::fontShow>();
    info.addComponent<game::GetLang>();
    writer = &info.addComponent<game::typeWriter>();
    writer->avatar = &world->createObject("Avatar").addComponent<th::RawImage>();
    writer->Dalko = "Textures/Dalko";
    writer->Yaven = "Textures/Yaven";
    writer->Telsiz = "Textures/Radio";

    auto& volume = world->createObject("volume");
    renderer = &volume.addComponent<th::MeshRenderer>();
    trigger = &volume.addComponent<game::TextTrigger>();
    trigger->s = "t29";

    auto& truck = world->createObject("truck");
    truck.setTag("Player");
    truckCollider = &truck.addComponent<th::BoxCollider>();
    otherCollider = &world->createObject("rock").addComponent<th::BoxCollider>();
  }

  th::testing::TestWorld world;
  th::Text* text = nullptr;
  game::typeWriter* writer = nullptr;
  th::MeshRenderer* renderer = nullptr;
  game::TextTrigger* trigger = nullptr;
  th::Collider* truckCollider = nullptr;
  th::Collider* otherCollider = nullptr;
};

TEST_P(TextTriggerTest, StartsItsLineOnceForTheTruckWithTheChosenSpeaker) {
  const SpeakerCase& c = GetParam();
  trigger->Dalko = c.dalko;
  trigger->Yaven = c.yaven;
  EXPECT_FALSE(renderer->enabled()) << "the volume is invisible in play";

  trigger->onTriggerEnter(*otherCollider);
  EXPECT_FALSE(trigger->once);
  trigger->onTriggerEnter(*truckCollider);
  EXPECT_TRUE(trigger->once);
  EXPECT_EQ(writer->avatar->texture, c.picture);
  world.gameSeconds(1);
  EXPECT_EQ(text->text, c.shown);

  // A new key makes a second firing visible, since the old key would give the same text either
  // way.
  trigger->s = "t30";
  trigger->onTriggerEnter(*truckCollider);
  world.gameSeconds(1);
  EXPECT_EQ(text->text, c.shown) << "a trigger fires once per scene load";
}

INSTANTIATE_TEST_SUITE_P(Speakers, TextTriggerTest,
                         ::testing::Values(SpeakerCase{true, true, "Textures/Dalko", "Dalko: The engine just died on me."},
                                           SpeakerCase{false, true, "Textures/Yaven", "Yaven: The engine just died on me."},
                                           SpeakerCase{false, false, "Textures/Radio", "Radio: The engine just died on me."}));

}  // namespace
