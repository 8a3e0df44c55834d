/*
 * Checks what the shell's templates build, from single panels to the whole menu scene, and then
 * plays the shell from start to finish without a window. The first three tests fill a small test
 * world through addShell and inspect the objects that come out. The last one sets up the full game
 * world instead and reads the transcript of the demo run. It does so twice over one data folder,
 * so the second pass meets what the first one saved.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <sstream>
#include <unistd.h>

#include "app/GameSetup.h"
#include "content/ui/ShellTemplates.h"
#include "engine/core/World.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "game/common/BuildList.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/publisher/flows/AdsLevelUnlock.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/GirdPanel.h"
#include "game/shell/LuckyBagPanels.h"
#include "game/shell/MainPanel.h"
#include "game/shell/ProgressPanels.h"
#include "game/shell/ResultPanels.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/SettingPanel.h"
#include "game/shell/ShopPanel.h"
#include "game/shell/SignPanel.h"
#include "game/shell/SkinShopPanel.h"
#include "game/shell/TurnPanel.h"
#include "game/shell/UIManager.h"
#include "game/stage/MainMenu.h"
#include "game/story/Story.h"
#include "tests/support/TestWorld.h"

namespace content::ui {
namespace {

/// A test world with what the shell needs: the host receiver and the templates.
void addShell(th::testing::TestWorld& tw) {
  // Systems and templates are registered before the receiver object is made, and before a test
  // asks for its first panel.
  game::addStorySystems(*tw);
  registerShellTemplates(*tw);
  th::World::CreationBatch batch(*tw);
  // Marked to survive scene loads, because the menu test loads a scene after this and still needs
  // the receiver.
  tw->dontDestroyOnLoad(tw->createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>().gameObject());
}

// Shows one panel and checks where it hangs. The ASSERTs leave just this function, so a panel that
// fails does not keep the next ones from being tried.
template <class P>
void expectShownUnderTheShellRoot(game::UIManager& ui, th::World& world) {
  // The same lines serve all the panel types, so a failure needs the panel's name beside it.
  SCOPED_TRACE(std::string(P::kPanelName));
  P* panel = ui.ShowPanel<P>();
  ASSERT_NE(panel, nullptr);
  th::Transform* parent = panel->transform().parent();
  ASSERT_NE(parent, nullptr);
  // The shell root is recognised by two signs: it carries a Canvas and has no parent of its own.
  EXPECT_NE(parent->gameObject().getComponent<th::Canvas>(), nullptr);
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_TRUE(panel->formTransForm) << "the form the safe area insets";
  // One frame with the panel up runs its start and update code, so errors from there reach the log
  // that the caller reads.
  world.step(th::testing::TestWorld::kFrame);
}

TEST(ShellContent, EveryPanelTemplateShowsUnderTheShellRoot) {
  th::testing::TestWorld tw;
  addShell(tw);
  auto& ui = game::UIManager::instance(*tw);
  // The fold over the comma operator calls the check once per listed type, from left to right, in
  // one world; later panels are therefore shown over the earlier ones.
  [&]<class... P>() { (expectShownUnderTheShellRoot<P>(ui, *tw), ...); }
      .template operator()<game::MainPanel, game::SignPanel, game::SkinShopPanel, game::ShopPanel,
                           game::UnlockSkinShopPanel, game::GetCoinsPanel, game::BrawnPanel, game::TipsPanel,
                           game::MsgPanel, game::UnlockPanel, game::ExitPanel, game::LogoutPanel, game::WinPanel,
                           game::LostPanel, game::PausePanel, game::TurnPanel, game::GirdPanel, game::FDPanel,
                           game::FDYPanel, game::StartPanel, game::LoadPanel, game::GamePanel>();
  // Equals the number of types listed above. A template added without extending the list fails
  // here.
  EXPECT_EQ(ui.registeredCount(), 22u);
  // Read last, so it covers the errors logged while any of the panels was built, shown or stepped.
  for (const th::LogLine& line : tw->log().lines()) EXPECT_NE(line.level, th::LogLevel::Error) << line.text;
}

TEST(ShellContent, TheRewardNoticeCentresItsPictureAndCountAsOneGroup) {
  th::testing::TestWorld tw;
  addShell(tw);
  // A font of the test's own, used to measure how wide the count is really drawn.
  th::GlyphAtlas font(tw->log());
  ASSERT_TRUE(font.ready());
  auto* tips = game::UIManager::instance(*tw).ShowPanel<game::TipsPanel>();
  ASSERT_NE(tips, nullptr);
  // One, three and six digits give clearly different widths. The same panel is reused, so its
  // layout has to be worked out afresh at each update.
  for (const int count : {1, 500, 123456}) {
    SCOPED_TRACE(count);
    tips->UpdateContext(game::kPrizeCoins, count, {});
    const auto* picture = tips->image->gameObject().getComponent<th::RectBox>();
    const auto* label = tips->countText->gameObject().getComponent<th::RectBox>();
    // The anchored position is taken as the picture's middle: at x -40 with a width of 60 it
    // reaches from -70 to -10.
    const float pictureLeft = picture->anchoredPosition().x - picture->sizeDelta().x / 2;
    const float pictureRight = pictureLeft + picture->sizeDelta().x;
    // The right edge below is left edge plus text width, which holds only while the text starts at
    // the label's left side.
    ASSERT_EQ(tips->countText->alignment, th::Text::Alignment::MiddleLeft);
    const float countLeft = label->anchoredPosition().x - label->sizeDelta().x / 2;
    // Uses the measured text and not the label's box, which may be wider than its digits. With the
    // picture from -70 to -10 and a count from 5 to 70, the gap is 15 and the middle of the pair
    // is 0.
    const float countRight = countLeft + font.measure(tips->countText->text, tips->countText->fontSize);
    EXPECT_GT(countLeft, pictureRight) << "the count clears its picture";
    EXPECT_LT(countLeft - pictureRight, 30) << "and sits beside it";
    EXPECT_NEAR((pictureLeft + countRight) / 2, 0, 4) << "the pair is centred in the notice";
  }
}

TEST(ShellContent, TheMenuSceneHoldsTwentyFiveStagesOverFourPages) {
  th::testing::TestWorld tw;
  addShell(tw);
  tw->system<th::SceneManager>().addScene("Menu", buildMenuScene);
  tw->system<th::SceneManager>().loadScene("Menu");
  // The load is given two frames to take effect before the scene's objects are looked up.
  tw.frames(2);
  EXPECT_NE(game::UIManager::instance(*tw).GetPanel<game::MainPanel>(), nullptr);
  auto* overlay = tw->findObjectOfType<game::AdsLevelUnlock>(true);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->Level.size(), 4u);
  // Has to be an ASSERT, since the loop below indexes 25 entries.
  ASSERT_EQ(overlay->AdButton.size(), 25u);
  std::set<th::GameObject*> pages;
  for (int stage = 0; stage < 25; ++stage) {
    // The stage number lives in the stage button's name, which is the lock's parent.
    th::GameObject& button = overlay->AdButton[static_cast<size_t>(stage)]->transform().parent()->gameObject();
    EXPECT_EQ(button.name(), std::to_string(stage));
    EXPECT_NE(button.getComponent<game::LevelButton>(), nullptr) << stage;
    // Buttons on the same page insert the same pointer, so 25 inserts leave one entry per page.
    pages.insert(&button.transform().parent()->gameObject());
  }
  EXPECT_EQ(pages.size(), 4u);
}

// Names a folder no other call will get: the process id separates test processes running at once,
// the counter separates calls within one. Leftovers under that name are removed; the folder itself
// is not created here.
std::filesystem::path freshDataDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("timberhaul-shell-demo-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  return dir;
}

TEST(ShellContent, TheHeadlessShellRunSignsInSpinsPlaysAStageAndComesBackEveryTimeInOneFolder) {
  const std::filesystem::path dataDir = freshDataDir();
  // The first pass starts from an empty folder and the second from the first one's saves, which is
  // why their expected opening lines differ.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::ostringstream out;
    int code = 1;
    {
      // The world lives in its own block, so it is gone before the output is judged and before the
      // next pass opens the same folder.
      th::World world;
      // Drops the log lines, leaving the demo's own output in `out` as the text to check.
      world.log().setSink([](const th::LogLine&) {});
      app::setUpGameWorld(world, app::GameSetupDef{dataDir, th::AudioSystem::Backend::Silent, nullptr});
      if (run == 2) game::BrawnManager::instance(world).setBrawns(0);  // as many runs leave it
      code = runShellDemo(world, out);
      EXPECT_EQ(world.system<th::SceneManager>().activeScene().buildIndex, game::scenes::kMenu);
      // Called while the world still exists, after the check that the demo ended in the menu.
      world.quit();
    }
    ASSERT_EQ(code, 0) << out.str();
    const std::string text = out.str();
    // The first entry depends on the pass: a fresh folder signs in and goes from 0 to 200 coins,
    // while a used one has its calendar cleared first.
    for (const char* step : {run == 1 ? "signed in: coins 0 -> 200" : "calendar of an earlier run cleared",
                             "spin 3 won", "loading scene", "level scene at build position 3", "back in the menu scene"})
      EXPECT_NE(text.find(step), std::string::npos) << step << "\n" << text;
    // Host calls are matched as text with their arguments, so a call made with another argument
    // does not count.
    for (const char* call : {"TestADShowVideo(\"Draws\")", "ADShowNative(\"110\")", "ADShowNative(\"106\")"})
      EXPECT_NE(text.find(call), std::string::npos) << call << "\n" << text;
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace content::ui
