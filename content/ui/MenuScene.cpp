#include <string>
#include <vector>

#include "content/ui/ShellTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "game/publisher/flows/AdsLevelUnlock.h"
#include "game/shell/SceneControllers.h"
#include "game/shell/SettingPanel.h"
#include "game/stage/MainMenu.h"
#include "game/stage/Options.h"

namespace content::ui {

namespace {
constexpr int kPages = game::AdsLevelUnlock::kPages;
constexpr int kStageButtons = game::AdsLevelUnlock::kStageButtons;
constexpr int kColumns = 4;
constexpr th::Vector2 kStageButton{150, 110};
constexpr th::Vector2 kLock{150, 110};
const th::Color kLockTint{0.1f, 0.1f, 0.1f, 0.8f};

/// Stage buttons per page: 25 over four pages, seven on each of the first three.
int pageOf(int stage) { return stage * kPages / kStageButtons; }

/// "Canvas": the menu's screen canvas and its safe area.
th::GameObject& buildMenuCanvas(th::World& world) {
  auto& canvas = world.createObject(std::string(game::MainMenu::kObjectName));
  canvas.addComponent<th::RectBox>();
  canvas.addComponent<th::Canvas>();
  canvas.addComponent<th::CanvasScaler>().scaleWithScreenSize({kReferenceWidth, kReferenceHeight}, 1.0f);
  auto& safe = stretch(world, canvas, "SafeArea");
  safe.addComponent<th::SafeAreaBox>();
  return safe;
}

/// Stage button `stage` on its page, with the lock of the video unlock over it.
void addStageButton(th::World& world, th::GameObject& page, int stage, int slot, game::AdsLevelUnlock& unlock) {
  const th::Vector2 at{-330.0f + 220.0f * static_cast<float>(slot % kColumns),
                       120.0f - 160.0f * static_cast<float>(slot / kColumns)};
  auto& stageButton = box(world, page, std::to_string(stage), at, kStageButton);
  image(stageButton, "Button");
  label(world, stageButton, "Number", std::to_string(stage + 1), {0, 0}, kStageButton, kTitleFont);
  stageButton.addComponent<game::LevelButton>();
  auto& lock = box(world, stageButton, "Lock", {0, 0}, kLock);
  image(lock, "", kLockTint);
  label(world, lock, "Text", "Video", {0, 0}, kLock);
  const th::Ref<game::AdsLevelUnlock> overlay(unlock);
  lock.addComponent<th::Button>().onClick.addListener([overlay] {
    if (overlay) overlay->AdsUnlock();
  });
  unlock.AdButton.emplace_back(lock);
}

/// The four pages of the 25 stage buttons under "PagesView"; returns the pages in order.
std::vector<th::Ref<th::GameObject>> buildStagePages(th::World& world, th::GameObject& stageMain,
                                                     game::AdsLevelUnlock& unlock) {
  auto& pagesView = stretch(world, stageMain, "PagesView");
  std::vector<th::Ref<th::GameObject>> pages;
  for (int p = 0; p < kPages; ++p) {
    auto& page = stretch(world, pagesView, "Page" + std::to_string(p));
    page.setActive(p == 0);
    pages.emplace_back(page);
  }
  std::vector<int> onPage(kPages, 0);
  for (int stage = 0; stage < kStageButtons; ++stage) {
    const size_t p = static_cast<size_t>(pageOf(stage));
    addStageButton(world, *pages[p], stage, onPage[p]++, unlock);
  }
  unlock.Level = pages;
  return pages;
}

/// The stage select "StageMain": its two views, the pages, the page arrows, Views and Back.
void buildStageSelect(th::World& world, th::GameObject& safe, game::MainMenu& menu) {
  auto& stageMain = stretch(world, safe, "StageMain");
  auto& unlock = stageMain.addComponent<game::AdsLevelUnlock>();
  menu.Stages = buildStagePages(world, stageMain, unlock);
  auto& listView = stretch(world, stageMain, "ListView");
  listView.setActive(false);
  label(world, listView, "Hint", "Choose a stage", {0, 0}, {600, 60}, kTitleFont);
  menu.StageMain = stageMain;
  const th::Ref<game::MainMenu> handle(menu);
  const th::Ref<game::AdsLevelUnlock> overlay(unlock);
  button(world, stageMain, "Left", "", {-580, 0}, {80, 80}, "ArrowLeft").onClick.addListener([handle, overlay] {
    if (overlay) overlay->left();
    if (handle) handle->NexStage(-1);
  });
  button(world, stageMain, "Right", "", {580, 0}, {80, 80}, "ArrowRight").onClick.addListener([handle, overlay] {
    if (overlay) overlay->right();
    if (handle) handle->NexStage(1);
  });
  button(world, stageMain, "Views", "Views", {440, 300}, {160, 56}).onClick.addListener([handle] {
    if (handle) handle->ChangeStage();
  });
  button(world, stageMain, "Back", "Back", {-540, 300}, {160, 56}, "ButtonRed").onClick.addListener([handle] {
    if (handle) handle->CloseStages();
  });
  stageMain.setActive(false);
}

/// The bar of the game menu's own buttons along the bottom.
void buildMenuBar(th::World& world, th::GameObject& safe, game::MainMenu& menu) {
  const th::Ref<game::MainMenu> handle(menu);
  auto& menuBar = box(world, safe, "MenuBar", {0, -300}, {1200, 90});
  button(world, menuBar, "NewGame", "Stages", {-240, 0}).onClick.addListener([handle] {
    if (handle) handle->NewGame();
  });
  auto& resume = button(world, menuBar, "Continue", "Continue", {0, 0});
  resume.onClick.addListener([handle] {
    if (handle) handle->ResumeGame();
  });
  menu.ResumeGameButton = resume.gameObject();
  menu.devamBut = resume.gameObject();
  button(world, menuBar, "OptionsButton", "Steering", {240, 0}).onClick.addListener([handle] {
    if (handle) handle->OptionsToggle();
  });
  button(world, menuBar, "Quit", "Quit", {480, 0}, {160, 64}, "ButtonRed").onClick.addListener([handle] {
    if (handle) handle->QuitGame();
  });
}

/// The steering options overlay.
void buildOptions(th::World& world, th::GameObject& safe, game::MainMenu& menu) {
  const th::Ref<game::MainMenu> handle(menu);
  auto& options = stretch(world, safe, "Options");
  image(options, "", kBackdrop);
  auto& optionsComponent = options.addComponent<game::Options>();
  const char* methods[] = {"Wheel", "Buttons", "Tilt"};
  for (int i = 0; i < game::Options::kMethods; ++i) {
    auto& t = toggle(world, options, "Method" + std::to_string(i), methods[i], {-260.0f + 260.0f * i, 0});
    t.setIsOnWithoutNotify(false);
    t.setInteractable(false);
    optionsComponent.Methods[static_cast<size_t>(i)] = t;
  }
  button(world, options, "Close", "Close", {0, -160}).onClick.addListener([handle] {
    if (handle) handle->OptionsToggle();
  });
  options.setActive(false);
  menu.Options = options;
}

/// The shell's settings panel: music and sound switches and volumes, the support mail.
void buildSettings(th::World& world, th::GameObject& safe) {
  auto& settings = stretch(world, safe, "SettingPanel");
  auto& dialog = box(world, settings, "Dialog", {0, 0}, {700, 460});
  image(dialog, "", kDialog);
  auto& setting = settings.addComponent<game::SettingPanel>();
  setting.formTransForm = dialog.getComponent<th::RectBox>();
  setting.closeBtn = button(world, dialog, "closeBtn", "X", {310, 190}, {60, 60}, "ButtonRed");
  setting.musicToggle = toggle(world, dialog, "musicToggle", "Music", {-150, 120});
  setting.soundToggle = toggle(world, dialog, "soundToggle", "Sound", {150, 120});
  setting.MusicOff = label(world, dialog, "MusicOff", "off", {-150, 80}, {100, 30}, kSmallFont).gameObject();
  setting.SoundOff = label(world, dialog, "SoundOff", "off", {150, 80}, {100, 30}, kSmallFont).gameObject();
  setting.musicSlider = bar(world, dialog, "musicSlider", {0, 10}, {500, 30});
  setting.soundSlider = bar(world, dialog, "soundSlider", {0, -60}, {500, 30});
  setting.email = label(world, dialog, "email", "", {0, -150}, {640, 40}, kSmallFont);
  settings.setActive(false);
}

}  // namespace

void buildMenuScene(th::World& world) {
  th::World::CreationBatch batch(world);
  th::GameObject& safe = buildMenuCanvas(world);
  auto& menu = safe.transform().parent()->gameObject().addComponent<game::MainMenu>();
  buildStageSelect(world, safe, menu);
  buildMenuBar(world, safe, menu);
  buildOptions(world, safe, menu);
  buildSettings(world, safe);
  world.createObject("MenuScene").addComponent<game::MenuScene>();
}

}  // namespace content::ui
