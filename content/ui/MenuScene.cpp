/*
 * Builds the menu scene's interface: the stage select, the home buttons, the steering and settings
 * dialogs and the promotion card. buildMenuScene creates the canvas and its MainMenu first,
 * because the later builders store their objects in that component and bind buttons to it. Panels
 * that open on demand are built in full, wired up and then switched off. Button listeners hold a
 * Ref to their component and test it at each press, so a press does nothing once the component is
 * gone.
 */
#include <algorithm>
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
#include "game/stage/StageTitle.h"
#include "game/story/LanguageComponents.h"

namespace content::ui {

namespace {
// The counts come from AdsLevelUnlock, so the layout and the unlock code always agree on the
// number of pages and stages.
constexpr int kPages = game::AdsLevelUnlock::kPages;
constexpr int kStageButtons = game::AdsLevelUnlock::kStageButtons;
constexpr int kColumns = 4;
constexpr int kListColumns = 5;
constexpr th::Vector2 kStageButton{190, 150};
constexpr th::Vector2 kListButton{170, 76};
const th::Color kLockTint{0.02f, 0.03f, 0.03f, 0.55f};
// Above the shell's panels, below the host's native ads.
constexpr int kPromotionSortingOrder = 200;

/// Stage buttons per page: 25 over four pages, seven on each of the first three.
int pageOf(int stage) { return stage * kPages / kStageButtons; }

/// A stage's name under its number, filled from the language table when the button is made.
void stageName(th::World& world, th::GameObject& parent, int stage, th::Vector2 position, th::Vector2 size,
               int fontSize) {
  // The text starts empty; StageTitle gets the label to write to and the zero-based stage whose
  // name belongs there.
  auto& name = label(world, parent, "Name", "", position, size, fontSize);
  auto& title = name.gameObject().addComponent<game::StageTitle>();
  title.label = name;
  title.stage = stage;
}

/// A locked stage's cover: a lock and "Video"; a press offers the unlock for a video.
th::GameObject& lockCover(th::World& world, th::GameObject& button, th::Vector2 size, game::AdsLevelUnlock& unlock,
                          bool withCaption) {
  // The cover is as large as the card, so a press anywhere on a locked card lands on the cover's
  // button and not on the stage's own.
  auto& lock = box(world, button, "Lock", {0, 0}, size);
  // The card's own rounded picture, darkened, so no square corner shows past the card.
  image(lock, "Card", kLockTint);
  // The lock sits in the corner so the stage's number and name still read under it.
  const float side = std::min(size.y * 0.3f, 40.0f);
  // Keeps the icon 6 units in from the top and right edges. A 190 by 150 card gives a side of 40
  // and a centre at (69, 49); a 170 by 76 list button gives 22.8 and (67.6, 20.6).
  icon(world, lock, "Icon", "IconLock", {size.x / 2 - side / 2 - 6, size.y / 2 - side / 2 - 6}, {side, side});
  if (withCaption) label(world, lock, "Text", "Video", {0, -size.y / 2 + 18}, {size.x, 26}, 16).color = kGold;
  const th::Ref<game::AdsLevelUnlock> overlay(unlock);
  lock.addComponent<th::Button>().onClick.addListener([overlay] {
    if (overlay) overlay->AdsUnlock();
  });
  return lock;
}

// The object is named by the zero-based stage, while its visible number is one higher: stage 0
// reads "1". Both views make a button for each stage, so the same names occur under each of them.
th::GameObject& stageButton(th::World& world, th::GameObject& parent, int stage, th::Vector2 at, th::Vector2 size) {
  auto& object = box(world, parent, std::to_string(stage), at, size);
  image(object, "Card");
  object.addComponent<game::LevelButton>();
  return object;
}

// Appends the pages in order, so a page's index in the list is its page number; the covers go into
// AdButton in stage order in the same way.
void buildStagePages(th::World& world, th::GameObject& pagesView, game::AdsLevelUnlock& unlock,
                     std::vector<th::Ref<th::GameObject>>& pages) {
  for (int p = 0; p < kPages; ++p) {
    auto& page = stretch(world, pagesView, "Page" + std::to_string(p));
    // The first page alone starts shown, matching the "1 / n" that the page number starts with.
    page.setActive(p == 0);
    pages.emplace_back(page);
  }
  // The page totals must be complete before any button is placed, since centring a short row needs
  // to know how many stages its page ends up with. onPage counts the slots handed out so far.
  std::vector<int> onPage(kPages, 0), pageSize(kPages, 0);
  // With 25 stages on four pages the totals come to 7, 6, 6 and 6.
  for (int stage = 0; stage < kStageButtons; ++stage) ++pageSize[static_cast<size_t>(pageOf(stage))];
  for (int stage = 0; stage < kStageButtons; ++stage) {
    const int p = pageOf(stage);
    const int slot = onPage[static_cast<size_t>(p)]++;
    const int row = slot / kColumns;
    // A short last row sits centred under the full ones.
    const int inRow = std::min(kColumns, pageSize[static_cast<size_t>(p)] - row * kColumns);
    // A full row has columns -1.5 to 1.5, so x runs from -330 to 330. On a page of seven, slot 4
    // opens a second row of three: its column is 0 - 1 = -1, which puts it at (-220, -90).
    const float column = static_cast<float>(slot % kColumns) - static_cast<float>(inRow - 1) / 2;
    const th::Vector2 at{220.0f * column, 110.0f - 200.0f * static_cast<float>(row)};
    auto& button = stageButton(world, *pages[static_cast<size_t>(p)], stage, at, kStageButton);
    label(world, button, "Number", std::to_string(stage + 1), {0, 30}, {kStageButton.x - 100, 60}, kTitleFont + 8);
    stageName(world, button, stage, {0, -20}, {kStageButton.x - 16, 44}, kSmallFont);
    // Made after the number and the name, so the cover lies over both. Its index in AdButton
    // equals the stage, and skipping a stage would shift all later ones.
    unlock.AdButton.emplace_back(lockCover(world, button, kStageButton, unlock, true));
  }
}

/// Every stage at once, five to a row: the stage select's second view.
void buildStageList(th::World& world, th::GameObject& listView, game::AdsLevelUnlock& unlock) {
  for (int stage = 0; stage < kStageButtons; ++stage) {
    // Stage 7 falls in column 2 of row 1, at (0, 90). The steps of 180 and 90 leave gaps of 10 and
    // 14 between buttons.
    const th::Vector2 at{-360.0f + 180.0f * static_cast<float>(stage % kListColumns),
                         180.0f - 90.0f * static_cast<float>(stage / kListColumns)};
    auto& button = stageButton(world, listView, stage, at, kListButton);
    // The number takes x from -80 to -44 and the name from -40 to 80, so they stay clear of each
    // other on the narrow button.
    label(world, button, "Number", std::to_string(stage + 1), {-62, 0}, {36, kListButton.y}, kBodyFont);
    stageName(world, button, stage, {20, 0}, {kListButton.x - 50, kListButton.y}, 16);
    // Filled in stage order like AdButton, so one index finds a stage's cover in both views.
    unlock.ListLocks.emplace_back(lockCover(world, button, kListButton, unlock, false));
  }
}

// The dialog's Close calls the same OptionsToggle as the Steering button in the menu bar, so
// MainMenu handles both opening and closing.
void buildOptions(th::World& world, th::GameObject& safe, game::MainMenu& menu) {
  const th::Ref<game::MainMenu> handle(menu);
  menu.Options = buildSteeringOptions(world, safe, [handle] {
    if (handle) handle->OptionsToggle();
  });
}

// Creates the widgets and hands them to SettingPanel; no listeners are added here, not even for
// the close button, so each field must be set for the panel to reach its control.
void buildSettings(th::World& world, th::GameObject& safe) {
  auto& settings = stretch(world, safe, "SettingPanel");
  image(settings, "", kBackdrop);
  // The host's safe-area inset moves the form's edges, so the form spans the screen and the
  // dialog sits inside it.
  auto& form = stretch(world, settings, "Form");
  auto& dialog = dialogBox(world, form, "Dialog", {760, 480});
  label(world, dialog, "Title", "Settings", {0, 190}, {500, 60}, kTitleFont).color = kTitleColour;
  auto& setting = settings.addComponent<game::SettingPanel>();
  setting.formTransForm = form.getComponent<th::RectBox>();
  setting.closeBtn = button(world, dialog, "closeBtn", "X", {340, 200}, {60, 60}, "ButtonRed");
  icon(world, dialog, "MusicIcon", "IconMusic", {-320, 90}, {48, 48});
  setting.musicToggle = toggle(world, dialog, "musicToggle", "Music", {-160, 90});
  setting.MusicOff = label(world, dialog, "MusicOff", "off", {10, 90}, {70, 30}, kSmallFont).gameObject();
  setting.musicSlider = bar(world, dialog, "musicSlider", {200, 90}, {260, 30});
  icon(world, dialog, "SoundIcon", "IconSound", {-320, 0}, {48, 48});
  setting.soundToggle = toggle(world, dialog, "soundToggle", "Sound", {-160, 0});
  setting.SoundOff = label(world, dialog, "SoundOff", "off", {10, 0}, {70, 30}, kSmallFont).gameObject();
  setting.soundSlider = bar(world, dialog, "soundSlider", {200, 0}, {260, 30});
  icon(world, dialog, "LanguageIcon", "IconLanguage", {-320, -90}, {48, 48});
  label(world, dialog, "LanguageLabel", "Language", {-160, -90}, {220, 40});
  auto& language = label(world, dialog, "LanguageValue", "English", {150, -90}, {300, 40});
  language.color = kGold;
  // The component is looked up because the label helper may not have added one; without it the
  // value keeps its English text. The Chinese text is that language's own name, not a translation
  // of "English".
  if (auto* swap = language.gameObject().getComponent<game::LanguageTextComponent>()) swap->ChineseText = "中文";
  setting.email = label(world, dialog, "email", "", {0, -180}, {640, 40}, kSmallFont);
  setting.email->color = kMuted;
  // Switched off last, when the component already holds all its widgets.
  settings.setActive(false);
}


/// The cross-promotion card, on a canvas above the home screen; `InAd` shows it at every second
/// start of the menu.
void buildCrossPromotion(th::World& world) {
  // A separate canvas lets the card have its own sorting order and cover the whole menu, whatever
  // panel is open there.
  auto& canvas = world.createObject("InAdCanvas");
  canvas.addComponent<th::RectBox>();
  canvas.addComponent<th::Canvas>().setSortingOrder(kPromotionSortingOrder);
  canvas.addComponent<th::CanvasScaler>().expandFrom({kReferenceWidth, kReferenceHeight});
  auto& safe = stretch(world, canvas, "SafeArea");
  safe.addComponent<th::SafeAreaBox>();
  auto& promotion = stretch(world, safe, "InAdOb");
  image(promotion, "", kBackdrop);
  auto& dialog = dialogBox(world, promotion, "Dialog", {640, 500});
  label(world, dialog, "Title", "More games", {0, 195}, {500, 60}, kTitleFont).color = kTitleColour;
  image(box(world, dialog, "Picture", {0, 25}, {250, 250}), "Promo").raycastTarget = false;
  label(world, dialog, "Line", "Another haul from our studio", {0, -130}, {560, 40}, kSmallFont).color = kMuted;
  // InAd sits on the canvas and not on the card it shows, so switching the card off leaves the
  // component's own object active and able to show it again.
  auto& inAd = canvas.addComponent<game::InAd>();
  inAd.InAdOb = promotion;
  const th::Ref<game::InAd> handle(inAd);
  button(world, dialog, "Open", "Get it", {-130, -195}, {220, 64}).onClick.addListener([handle] {
    if (handle) handle->OpenStore();
  });
  button(world, dialog, "closeBtn", "Close", {130, -195}, {220, 64}, "ButtonRed").onClick.addListener([handle] {
    if (handle) handle->Hide();
  });
  promotion.setActive(false);
}

/// "Canvas": the menu's screen canvas and its safe area.
th::GameObject& buildMenuCanvas(th::World& world) {
  // The canvas takes its name from MainMenu's constant, so code that looks the menu up by that
  // name finds it. The safe area is returned instead of the canvas, and it must stay a direct
  // child, because buildMenuScene reaches the canvas through its parent.
  auto& canvas = world.createObject(std::string(game::MainMenu::kObjectName));
  canvas.addComponent<th::RectBox>();
  canvas.addComponent<th::Canvas>();
  canvas.addComponent<th::CanvasScaler>().expandFrom({kReferenceWidth, kReferenceHeight});
  auto& safe = stretch(world, canvas, "SafeArea");
  safe.addComponent<th::SafeAreaBox>();
  return safe;
}

/// The stage select: its two views, the page arrows and number, Views and Back.
void buildStageSelect(th::World& world, th::GameObject& safe, game::MainMenu& menu) {
  auto& stageMain = stretch(world, safe, "StageMain");
  auto& pagesView = stretch(world, stageMain, "PagesView");
  auto& listView = stretch(world, stageMain, "ListView");
  // The pages view is the one shown first; the Views button goes to ChangeStage.
  listView.setActive(false);
  image(stageMain, "", kBackdrop).raycastTarget = false;
  auto& unlock = stageMain.addComponent<game::AdsLevelUnlock>();
  std::vector<th::Ref<th::GameObject>> pages;
  buildStagePages(world, pagesView, unlock, pages);
  buildStageList(world, listView, unlock);
  // AdsLevelUnlock and MainMenu receive the same pages in the same order, so a page index means
  // the same to both.
  unlock.Level = pages;
  menu.Stages = pages;
  menu.StageMain = stageMain;

  const th::Ref<game::MainMenu> handle(menu);
  label(world, stageMain, "Title", "Choose a stage", {0, 300}, {600, 60}, kTitleFont).color = kTitleColour;
  const th::Ref<game::AdsLevelUnlock> overlay(unlock);
  // The arrows and the page number belong to the pages view: the list shows every stage.
  button(world, pagesView, "Left", "", {-580, 0}, {80, 80}, "ArrowLeft").onClick.addListener([handle, overlay] {
    // Both components are told of each arrow press, the unlock overlay first. Calling just one
    // would leave the other unaware that the page was turned.
    if (overlay) overlay->left();
    if (handle) handle->NexStage(-1);
  });
  button(world, pagesView, "Right", "", {580, 0}, {80, 80}, "ArrowRight").onClick.addListener([handle, overlay] {
    if (overlay) overlay->right();
    if (handle) handle->NexStage(1);
  });
  // MainMenu gets the label so that it can rewrite the number; the initial text fits page 0.
  menu.PageText = label(world, pagesView, "PageNumber", "1 / " + std::to_string(kPages), {0, -290}, {200, 50});
  button(world, stageMain, "Views", "Views", {500, 300}, {180, 60}).onClick.addListener([handle] {
    if (handle) handle->ChangeStage();
  });
  button(world, stageMain, "Back", "Back", {-500, 300}, {180, 60}, "ButtonRed").onClick.addListener([handle] {
    if (handle) handle->CloseStages();
  });
  stageMain.setActive(false);
}

/// The home screen's own buttons of the game menu, along the bottom under the main panel.
void buildMenuBar(th::World& world, th::GameObject& safe, game::MainMenu& menu) {
  const th::Ref<game::MainMenu> handle(menu);
  auto& menuBar = box(world, safe, "MenuBar", {0, -290}, {800, 70});
  // Lets MainMenu show or hide the three home buttons together.
  menu.HomeBar = menuBar;
  button(world, menuBar, "NewGame", "Stages", {-250, 0}, {220, 64}).onClick.addListener([handle] {
    if (handle) handle->NewGame();
  });
  auto& resume = button(world, menuBar, "Continue", "Continue", {0, 0}, {220, 64});
  resume.onClick.addListener([handle] {
    if (handle) handle->ResumeGame();
  });
  // Both fields refer to the one Continue button, so a change made through either shows on the
  // same object.
  menu.ResumeGameButton = resume.gameObject();
  menu.devamBut = resume.gameObject();
  button(world, menuBar, "OptionsButton", "Steering", {250, 0}, {220, 64}).onClick.addListener([handle] {
    if (handle) handle->OptionsToggle();
  });
}

}  // namespace

// Builds the steering dialog hidden under the given parent. Its Close button does nothing but run
// the caller's close function, so the caller must see to hiding the panel.
th::GameObject& buildSteeringOptions(th::World& world, th::GameObject& parent, std::function<void()> close) {
  auto& options = stretch(world, parent, "Options");
  image(options, "", kBackdrop);
  auto& dialog = dialogBox(world, options, "Dialog", {900, 380});
  label(world, dialog, "Title", "Steering method", {0, 130}, {700, 60}, kTitleFont).color = kTitleColour;
  auto& optionsComponent = options.addComponent<game::Options>();
  const char* methods[] = {"Wheel", "Buttons", "Tilt"};
  // The methods array needs a name for each of the kMethods entries, in the same order as the
  // Methods slots. The toggles stand at x = -260, 0 and 260.
  for (int i = 0; i < game::Options::kMethods; ++i) {
    auto& t = toggle(world, dialog, "Method" + std::to_string(i), methods[i], {-260.0f + 260.0f * i, 10});
    // Clears the toggle without telling its listeners, so building the dialog does not count as a
    // choice of method.
    t.setIsOnWithoutNotify(false);
    t.setInteractable(false);
    optionsComponent.Methods[static_cast<size_t>(i)] = t;
  }
  // The close function is moved into the listener and must not be used after this line.
  button(world, dialog, "Close", "Close", {0, -120}, {200, 64}, "ButtonRed").onClick.addListener(std::move(close));
  options.setActive(false);
  return options;
}

void buildMenuScene(th::World& world) {
  // Declared first so that it lives to the end of the function and covers all the objects created
  // below.
  th::World::CreationBatch batch(world);
  th::GameObject& safe = buildMenuCanvas(world);
  // MainMenu goes on the canvas, which stays active while the panels are switched on and off, and
  // it must exist before the builders that take it by reference.
  auto& menu = safe.transform().parent()->gameObject().addComponent<game::MainMenu>();
  buildStageSelect(world, safe, menu);
  buildMenuBar(world, safe, menu);
  buildOptions(world, safe, menu);
  buildSettings(world, safe);
  world.createObject("MenuScene").addComponent<game::MenuScene>();
  buildCrossPromotion(world);
  buildNativeAdView(world, NativeAdPlace::OverMenu);
}

}  // namespace content::ui
