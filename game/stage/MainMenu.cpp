/*
 * Runs the menu: settings are applied or created in awake(), and the stage pages, options and home
 * panel replace one another on screen. Starting a stage goes through the store: the level to open
 * is written first, then the loading scene is opened, which reads it back. LevelButton reaches the
 * same path through OpenStage() after paying stamina, and ResumeGame() writes the last played
 * level itself. InAd is a separate panel that alternates between starts by a stored flag.
 */
#include "game/stage/MainMenu.h"

#include <charconv>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/QVADManager.h"
#include "game/shell/ClickSound.h"
#include "game/shell/MainPanel.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
struct QualityStep {
  int minMemoryMB;
  int quality;
};
// Ordered from most memory to least because the first match wins.
constexpr QualityStep kQualitySteps[] = {{5001, 3}, {4001, 2}, {3001, 1}};
constexpr int kLowMemoryMB = 1001;
constexpr int kLowMemoryCores = 3;
constexpr std::string_view kOpenUrl = "OpenURL";
}  // namespace

// 4500 MB misses 5001 but reaches 4001, so it gives 2. Below 3001 MB the processors decide: 2000
// MB with 4 gives 1, with 2 gives 0.
int firstRunQuality(int totalMemoryMB, int processors) {
  for (const QualityStep& step : kQualitySteps)
    if (totalMemoryMB >= step.minMemoryMB) return step.quality;
  return totalMemoryMB >= kLowMemoryMB && processors >= kLowMemoryCores ? 1 : 0;
}

void MainMenu::awake() {
  world().time().timeScale = 1;
  auto& prefs = world().system<th::Prefs>();
  auto* platform = world().findSystem<th::Platform>();
  // The first level's key doubles as the mark that the settings below were already written.
  if (prefs.hasKey(keys::numbered(keys::kLevel, 1))) {
    if (platform) platform->setQualityLevel(prefs.getInt(keys::kQlty));
    // A stored 1 means muted; first-run settings write 0.
    if (prefs.getInt(keys::kVlm) == 1)
      if (auto* audio = world().findSystem<th::AudioSystem>()) audio->setListenerPaused(true);
  } else {
    prefs.setInt(keys::numbered(keys::kLevel, 1), 0);
    prefs.setInt(keys::kVbr, 1);
    prefs.setInt(keys::kVlm, 0);
    prefs.setInt(keys::kSteer, 0);
    prefs.setFloat(keys::kSens, kDefaultSensitivity);
    // A quality stored earlier survives the first-run writes; without a platform the lowest step
    // is stored.
    if (!prefs.hasKey(keys::kQlty)) {
      const int quality = platform ? firstRunQuality(platform->systemMemoryMB() + platform->graphicsMemoryMB(),
                                                     platform->processorCount())
                                   : 0;
      prefs.setInt(keys::kQlty, quality);
      if (platform) platform->setQualityLevel(quality);
    }
    prefs.save();
  }
  if (!prefs.hasKey(keys::kPlayedLastlevel) && devamBut) devamBut->setActive(false);
}

void MainMenu::update() {
  if (!HomeBar) return;
  const MainPanel* home = getPanel<MainPanel>(world());
  // The panel is looked up every frame, and a missing one counts as hidden.
  const bool shown = home && home->gameObject().activeSelf();
  if (HomeBar->activeSelf() != shown) HomeBar->setActive(shown);
}

// A page matching no index hides them all, which CloseStages() uses with -1; the text is then left
// alone. Page 0 of 3 reads "1 / 3".
void MainMenu::showPage(int page) {
  for (size_t i = 0; i < Stages.size(); ++i)
    if (Stages[i]) Stages[i]->setActive(static_cast<int>(i) == page);
  if (PageText && page >= 0) PageText->text = std::to_string(page + 1) + " / " + std::to_string(Stages.size());
}

void MainMenu::NewGame() {
  hidePanel<MainPanel>(world());
  clickSound(world());
  AdShow::AdStartToGame(world());
  showPage(currentStage);
  if (StageMain) StageMain->setActive(true);
}

void MainMenu::NexStage(int i) {
  const int last = static_cast<int>(Stages.size()) - 1;
  currentStage += i;
  // With three pages, turning on from 2 gives 3 and wraps to 0; turning back from 0 gives -1 and
  // wraps to 2. A larger step past an end also lands on the opposite end page.
  if (currentStage > last) currentStage = 0;
  if (currentStage < 0) currentStage = last;
  showPage(currentStage);
}

void MainMenu::ChangeStage() {
  if (!StageMain) return;
  const auto& views = StageMain->transform().children();
  if (views.size() < 2) return;
  const bool firstShown = views[0]->gameObject().activeSelf();
  views[0]->gameObject().setActive(!firstShown);
  // The second view takes the first one's old state, so exactly one of the two is active
  // afterwards.
  views[1]->gameObject().setActive(firstShown);
}

void MainMenu::CloseStages() {
  showPage(-1);
  if (StageMain) StageMain->setActive(false);
  AdShow::AdHome(world());
  showPanel<MainPanel>(world());
}

void MainMenu::ResumeGame() {
  hidePanel<MainPanel>(world());
  // Stamina comes before the store, so a refusal leaves "LoadLevel" unchanged.
  if (!takeStamina(world())) return;
  AdShow::AdStartToGame(world());
  auto& prefs = world().system<th::Prefs>();
  // Copied without adding 1, so the last played level must be stored in the same form as
  // "LoadLevel".
  prefs.setInt(keys::kLoadLevel, prefs.getInt(keys::kPlayedLastlevel));
  world().system<th::SceneManager>().loadScene(scenes::kLoadingName);
}

void MainMenu::OptionsToggle() {
  hidePanel<MainPanel>(world());
  clickSound(world());
  AdShow::AdPause(world());
  if (!Options) return;
  // The home panel was hidden above and returns only if this toggle closed the options.
  Options->setActive(!Options->activeSelf());
  if (!Options->activeSelf()) showPanel<MainPanel>(world());
}

void MainMenu::MarketToggle() {
  if (MarketObj) MarketObj->setActive(!MarketObj->activeSelf());
}

void MainMenu::QuitGame() { QVADManager::VantaExit(world()); }

void MainMenu::OpenStage(int stage, int level) {
  auto& prefs = world().system<th::Prefs>();
  // Level 1 is stored as 2, and the loading scene adds 1 again to open build position 3.
  prefs.setInt(keys::kLoadLevel, level + 1);
  prefs.setInt(keys::kStage, stage);
  world().system<th::SceneManager>().loadScene(scenes::kLoadingName);
}

void LevelButton::awake() {
  const std::string& name = gameObject().name();
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), Stage);
  if (error != std::errc() || end != name.data() + name.size())
    log().error("LevelButton: object name \"" + name + "\" is not a stage number; opening stage 0");
  if (auto* image = gameObject().getComponent<th::Image>()) image->color = th::Color::white();
  auto* button = gameObject().getComponent<th::Button>();
  // The object may carry only an image, so a button is added to receive clicks.
  if (!button) button = &gameObject().addComponent<th::Button>();
  const th::Ref<LevelButton> self(this);
  button->onClick.addListener([self] {
    // The listener holds a Ref and tests it, so a click after this component is gone does nothing.
    if (self) self->OpenLevel();
  });
}

void LevelButton::OpenLevel() {
  if (!takeStamina(world())) return;
  // The shell's own UI root is also named "Canvas" and outlives scenes, so look for the menu itself.
  if (auto* menu = world().findObjectOfType<MainMenu>()) menu->OpenStage(Stage, kStageLevel);
  AdShow::AdStartToGame(world());
}

void InAd::awake() {
  auto& prefs = world().system<th::Prefs>();
  // The flag flips at each awake: a value other than 1 becomes 1 and the panel is not opened, then
  // 1 becomes 0 and it is.
  if (prefs.getInt(keys::kInAd) != 1) {
    prefs.setInt(keys::kInAd, 1);
    return;
  }
  prefs.setInt(keys::kInAd, 0);
  if (InAdOb) InAdOb->setActive(true);
}

void InAd::update() {
  auto* input = world().findSystem<th::Input>();
  if (input && input->backPressed()) Hide();
}

void InAd::OpenStore() { QVADManager::ShowAD(world(), kOpenUrl, storeLink); }

void InAd::Hide() {
  if (InAdOb) InAdOb->setActive(false);
}

}  // namespace game
