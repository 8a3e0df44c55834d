/*
 * Follows the device language to everything that shows text: the dialogue's section and font, menu
 * labels, and the shell components that carry their own Chinese and English variants. Tests put a
 * Platform with a chosen language into the world, create a LanguageManager and the components, and
 * then let time pass or re-enable an object so that the components act. The game language and the
 * shell language are separate results: the first picks a section of the language file, the second
 * chooses between two variants. The final fixture loads two scenes to check that one manager
 * outlives a load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/story/GetLang.h"
#include "game/story/LanguageComponents.h"
#include "game/story/LanguageManager.h"
#include "game/story/LanguageTextMeshComponent.h"
#include "game/story/Story.h"
#include "game/story/TestGUI.h"
#include "game/story/TranslateME.h"
#include "game/story/fontShow.h"
#include "game/story/typeWriter.h"
#include "tests/support/TestWorld.h"

namespace {

// The rest of the device description keeps its defaults, so the language is the one thing that
// differs between cases.
th::DeviceInfo deviceIn(th::SystemLanguage language) {
  th::DeviceInfo info;
  info.language = language;
  return info;
}

th::GameObject& makeInfoText(th::World& world) {
  // The four components sit on one object and are awakened together when the batch ends, not one
  // by one while their neighbours are still missing.
  th::World::CreationBatch batch(world);
  auto& info = world.createObject("InfoText");
  info.addComponent<th::Text>();
  info.addComponent<game::fontShow>();
  info.addComponent<game::GetLang>();
  info.addComponent<game::typeWriter>();
  return info;
}

// The object's name doubles as the id to translate, so the label needs no other setting.
th::Text& makeLabel(th::World& world, const std::string& id) {
  auto& label = world.createObject(id);
  auto& text = label.addComponent<th::Text>();
  label.addComponent<game::TranslateME>();
  return text;
}

// Expected results for one device language; gameLanguage is compared both with the chosen section
// and with the font of fontShow, while font is that of the menu label.
struct DeviceCase {
  const char* name;
  th::SystemLanguage device;
  const char* gameLanguage;
  const char* font;
  game::Language shell;
  const char* playLabel;
};

class DeviceLanguage : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceLanguage, ChoosesTheGameSectionTheLabelFontAndTheShellLanguage) {
  const DeviceCase& c = GetParam();
  th::testing::TestWorld world;
  // The device is in place before the components that depend on its language are created.
  world->addSystem<th::Platform>(*world, deviceIn(c.device));
  world->createObject("LanguageManager").addComponent<game::LanguageManager>();
  auto& info = makeInfoText(*world);
  th::Text& label = makeLabel(*world, "ui_play");

  // Labels translate after a delay that may be as long as kMaximumDelay; the extra 0.05 s makes
  // sure it has passed for this one.
  world.realSeconds(game::TranslateME::kMaximumDelay + 0.05);

  EXPECT_EQ(info.getComponent<game::GetLang>()->currentLang, c.gameLanguage);
  EXPECT_EQ(info.getComponent<game::fontShow>()->font, c.gameLanguage);
  EXPECT_EQ(label.text, c.playLabel);
  EXPECT_EQ(label.font, c.font);
  // Translations differ in length, so the text must be allowed to run over its box and not be cut.
  EXPECT_EQ(label.horizontalOverflow, th::Text::HorizontalOverflow::Overflow);
  EXPECT_EQ(label.verticalOverflow, th::Text::VerticalOverflow::Overflow);
  EXPECT_EQ(game::LanguageManager::mLanguage(*world), c.shell);
  EXPECT_EQ(world->log().count("does not exist"), 0);
}

// German and Turkish devices get their own section but the English shell. A Japanese device is
// given the Chinese section and still the English shell, whereas simplified Chinese changes both,
// so neither result can be derived from the other.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceLanguage,
    ::testing::Values(
        DeviceCase{"German", th::SystemLanguage::German, "German", "bebas", game::Language::English, "Spielen"},
        DeviceCase{"English", th::SystemLanguage::English, "English", "offroad", game::Language::English, "Play"},
        DeviceCase{"Turkish", th::SystemLanguage::Turkish, "Turkish", "offroad", game::Language::English, "Oyna"},
        DeviceCase{"Japanese", th::SystemLanguage::Japanese, "Chinese", "bebas", game::Language::English, "开始游戏"},
        DeviceCase{"SimplifiedChinese", th::SystemLanguage::ChineseSimplified, "Chinese", "bebas",
                   game::Language::Chinese, "开始游戏"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslateME, WaitsOnRealTimeAndAMissingIdShowsAnEmptyTextWithOneError) {
  th::testing::TestWorld world;
  makeInfoText(*world);
  th::Text& known = makeLabel(*world, "ui_options");
  th::Text& unknown = makeLabel(*world, "no_such_label");
  unknown.text = "placeholder";
  // Game time stands still from here on, so the labels can change only if their delay runs on real
  // time.
  world->time().timeScale = 0;

  // Stops just short of the smallest delay, when no label may have changed yet. The second wait
  // adds a full maximum delay and so passes the latest possible moment.
  world.realSeconds(game::TranslateME::kMinimumDelay - 0.02);
  EXPECT_EQ(known.text, "");
  world.realSeconds(game::TranslateME::kMaximumDelay);
  EXPECT_EQ(known.text, "Options");
  // The placeholder is replaced by an empty text, so a missing id does not leave old wording on
  // the screen.
  EXPECT_EQ(unknown.text, "");
  EXPECT_EQ(world->log().count("The specified string does not exist: no_such_label"), 1);
}

TEST(TestGUI, RenamesItsObjectToTheApplicationName) {
  th::testing::TestWorld world;
  auto& object = world->createObject("check");
  object.addComponent<game::TestGUI>();
  EXPECT_EQ(object.name(), "Timberhaul");
}

// The input "\\n" is a backslash and the letter n, two characters that become one line break. In
// the third case it is followed by a star, and each gives its own break.
TEST(ShellText, TurnsBackslashNAndStarIntoLineBreaks) {
  const std::pair<std::string, std::string> cases[] = {
      {"Hello*World", "Hello\nWorld"}, {"Hello\\nWorld", "Hello\nWorld"}, {"a\\n*b", "a\n\nb"}, {"plain", "plain"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(game::shellText(in), out) << in;
}

TEST(LanguageTextComponent, SubstitutesFromTextArrThenShowsTheChosenVariant) {
  th::testing::TestWorld world;
  // Traditional Chinese selects the Chinese variant of the shell, as simplified does.
  world->addSystem<th::Platform>(*world, deviceIn(th::SystemLanguage::ChineseTraditional));
  world->createObject("LanguageManager").addComponent<game::LanguageManager>();
  auto& object = world->createObject("notice");
  auto& text = object.addComponent<th::Text>();
  auto& swap = object.addComponent<game::LanguageTextComponent>();
  swap.ChineseText = "旧";
  swap.EnglishText = "Old*text";
  // The Chinese text equals entry 1 of TextArr, so entry 1 of TextArr2 takes its place; the star
  // in that entry then becomes a line break.
  swap.TextArr = {"其他", "旧"};
  swap.TextArr2 = {"别的", "新*行"};
  // The object was active when the component was added, before its texts were set, so it is
  // switched off and on to make the component show them.
  object.setActive(false);
  object.setActive(true);
  EXPECT_EQ(text.text, "新\n行");
  swap.ChangLanguage(game::Language::English);
  EXPECT_EQ(text.text, "Old\ntext");
}

TEST(LanguageTextMeshComponent, ShowsTheShellLanguageOnEnableAndSwitchesWithIt) {
  th::testing::TestWorld world;
  world->addSystem<th::Platform>(*world, deviceIn(th::SystemLanguage::ChineseSimplified));
  world->createObject("LanguageManager").addComponent<game::LanguageManager>();
  auto& sign = world->createObject("roadSign");
  // Switched off before the components are added, so the first enabling happens with both texts in
  // place.
  sign.setActive(false);
  auto& mesh = sign.addComponent<th::TextMesh>();
  auto& swap = sign.addComponent<game::LanguageTextMeshComponent>();
  swap.ChineseText = "伐木*场";
  swap.EnglishText = "Logging\\nyard";

  sign.setActive(true);
  EXPECT_EQ(mesh.text(), "伐木\n场");
  swap.ChangLanguage(game::Language::English);
  EXPECT_EQ(mesh.text(), "Logging\nyard");
  swap.ChangLanguage(game::Language::Chinese);
  EXPECT_EQ(mesh.text(), "伐木\n场");
}

// The missing text is reported when the component is added to the active object, and the component
// stays usable: once a TextMesh is there, the next enabling shows the text. No manager exists in
// this world, and the English variant is used.
TEST(LanguageTextMeshComponent, WithoutA3DTextLogsTheObjectAndGoesOn) {
  th::testing::TestWorld world;
  auto& plain = world->createObject("bareSign");
  plain.addComponent<game::LanguageTextMeshComponent>().EnglishText = "Yard";
  EXPECT_EQ(world->log().count("LanguageTextMeshComponent on \"bareSign\": the object has no 3D text"), 1);
  plain.addComponent<th::TextMesh>();
  plain.setActive(false);
  plain.setActive(true);
  EXPECT_EQ(plain.getComponent<th::TextMesh>()->text(), "Yard");
}

// Starts each test with the first scene loaded and its manager running; the second scene brings a
// manager of its own, which must give way.
class LanguageManagerTest : public ::testing::Test {
protected:
  LanguageManagerTest() {
    game::addStorySystems(*world);
    world->addSystem<th::Platform>(*world, deviceIn(th::SystemLanguage::Chinese));
    auto& scenes = world->system<th::SceneManager>();
    scenes.addScene("First", [](th::World& w) { w.createObject("LanguageManager").addComponent<game::LanguageManager>(); });
    scenes.addScene("Second", [](th::World& w) {
      auto& hidden = w.createObject("hidden");
      // Inactive from the start, so this text can receive its language only from a manager that
      // also reaches inactive objects.
      hidden.setActive(false);
      hidden.addComponent<th::Text>();
      auto& swap = hidden.addComponent<game::LanguageTextComponent>();
      swap.ChineseText = "开始*游戏";
      swap.EnglishText = "Start*game";
      auto& sign = w.createObject("sign");
      sign.addComponent<th::Image>();
      auto& picture = sign.addComponent<game::LanguageImageComponent>();
      picture.ChineseSprite = "UI/sign_zh";
      picture.EnglishSprite = "UI/sign_en";
      // Created after the components above, so they already exist when this second manager
      // arrives.
      w.createObject("LanguageManager").addComponent<game::LanguageManager>();
    });
    scenes.loadScene("First");
    world.frames(1);
  }
  th::testing::TestWorld world;
};

TEST_F(LanguageManagerTest, KeepsOneManagerAcrossLoadsAndAppliesItselfToInactiveComponents) {
  // Drops what the first scene logged, so the count below covers the second load alone.
  world->log().clear();
  world->system<th::SceneManager>().loadScene("Second");
  world.frames(1);

  // The argument includes inactive objects, so a second manager that was merely switched off would
  // be counted too.
  EXPECT_EQ(world->findObjectsOfType<game::LanguageManager>(true).size(), 1u);
  EXPECT_TRUE(game::LanguageManager::exists(*world));
  EXPECT_EQ(world->log().count("=======================Chinese"), 1);
  auto* hidden = world->findObjectOfType<game::LanguageTextComponent>(true);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->gameObject().getComponent<th::Text>()->text, "开始\n游戏");
  EXPECT_EQ(world->findObjectOfType<th::Image>()->sprite, "UI/sign_zh");
}

}  // namespace
