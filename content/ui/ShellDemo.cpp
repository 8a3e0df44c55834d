#include <ostream>
#include <string>

#include "content/ui/ShellTemplates.h"
#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostBridge.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/prefs/Prefs.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/MainPanel.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/SignPanel.h"
#include "game/shell/TurnPanel.h"
#include "game/shell/UIManager.h"
#include "game/stage/GameEngine.h"
#include "game/stage/MainMenu.h"

namespace content::ui {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Generous bounds for one step; the loaders take about a second, the host's video five.
constexpr int kMaxFramesPerStep = 20 * 60;
constexpr int kSettleFrames = 2;
constexpr std::string_view kHostLogPrefix = "DesktopHost: ";
constexpr std::string_view kWheelDone = "结束抽奖";
/// The stage the run opens from the stage select (its button's name).
constexpr const char* kStageButton = "0";

class ShellDemo {
public:
  ShellDemo(th::World& world, std::ostream& out) : world_(world), out_(out), ui_(game::UIManager::instance(world)) {}

  int run() {
    prepareStore();
    auto& scenes = world_.system<th::SceneManager>();
    scenes.loadScene(game::scenes::kStartScene);
    if (!until("the launch loader opens the menu", [&] { return mainPanel() != nullptr && position() == game::scenes::kMenu; }))
      return finish(1);
    settle();
    say("menu scene with the main panel: " + mainPanel()->brawns->text + " stamina, " + mainPanel()->coins->text +
        " coins");
    if (!signIn() || !spinWheel() || !playStage() || !backToMenu()) return finish(1);
    return finish(0);
  }

private:
  /// A data folder of earlier runs has today's sign-in used up and may lack the stamina a stage
  /// start costs: the run starts from a fresh calendar and at least one point.
  void prepareStore() {
    auto& prefs = world_.system<th::Prefs>();
    if (prefs.hasKey(game::keys::kCheckDayCount)) {
      prefs.deleteKey(game::keys::kCheckDayCount);
      prefs.deleteKey(game::keys::kCheckDay);
      for (int day = 0; day < game::SignPanel::kDays; ++day)
        prefs.deleteKey(game::keys::numbered(game::keys::kCheckInRecord, day));
      say("sign-in calendar of an earlier run cleared");
    }
    if (prefs.hasKey(game::keys::kBrawns) && economy().Brawns() < 1) {
      economy().setBrawns(1);
      say("stamina topped up to 1 for the stage start");
    }
  }

  bool signIn() {
    if (!press(mainPanel()->signBtn, "sign-in")) return false;
    game::SignPanel* sign = nullptr;
    if (!until("the sign-in panel opens", [&] { return (sign = ui_.GetPanel<game::SignPanel>()) != nullptr; }))
      return false;
    settle();
    th::Button* today = nullptr;
    for (const auto& cell : sign->checkInButtons) {
      if (!cell || cell->transform().childCount() <= game::SignPanel::kTodayChild) continue;
      th::GameObject& button = cell->transform().child(game::SignPanel::kTodayChild).gameObject();
      if (button.activeSelf()) today = button.getComponent<th::Button>();
    }
    const int coinsBefore = economy().Coins();
    if (!today || !today->press()) return fail("no sign-in button for today");
    say("signed in: coins " + std::to_string(coinsBefore) + " -> " + std::to_string(economy().Coins()));
    closeNotice();
    ui_.HidePanel<game::SignPanel>();
    return true;
  }

  bool spinWheel() {
    if (!press(mainPanel()->turnBtn, "wheel")) return false;
    game::TurnPanel* wheel = nullptr;
    if (!until("the wheel opens", [&] { return (wheel = ui_.GetPanel<game::TurnPanel>()) != nullptr; })) return false;
    settle();
    if (!press(wheel->adDrawBtn, "three spins for a video")) return false;
    say("the desktop host plays the video; its countdown runs out");
    for (int spin = 1; spin <= game::TurnPanel::kVideoSpins; ++spin) {
      game::TipsPanel* notice = nullptr;
      if (!until("a spin's prize notice", [&] { return (notice = ui_.GetPanel<game::TipsPanel>()) != nullptr; }))
        return false;
      settle();
      say("spin " + std::to_string(spin) + " won " + notice->countText->text + "; closing the notice");
      if (!notice->getBtn || !notice->getBtn->press()) return fail("the notice has no collect button");
      if (spin < game::TurnPanel::kVideoSpins &&
          !until("the notice closes", [&] { return ui_.GetPanel<game::TipsPanel>() == nullptr; }))
        return false;
    }
    if (!until("the wheel's last spin ends", [&] { return world_.log().contains(kWheelDone); })) return false;
    ui_.HidePanel<game::TurnPanel>();
    say("wheel done: coins " + std::to_string(economy().Coins()) + ", stamina " + std::to_string(economy().Brawns()));
    return true;
  }

  bool playStage() {
    auto* menu = world_.findObjectOfType<game::MainMenu>();
    if (!menu) return fail("the menu scene has no MainMenu");
    menu->NewGame();
    world_.step(kFrame);
    th::GameObject* stage = world_.find(kStageButton);
    th::Button* button = stage ? stage->getComponent<th::Button>() : nullptr;
    if (!button || !button->press()) return fail(std::string("no stage button \"") + kStageButton + "\" to press");
    say(std::string("pressed stage button ") + kStageButton);
    if (!until("the loading scene opens", [&] { return sceneName() == game::scenes::kLoadingName; })) return false;
    say("loading scene");
    if (!until("the level scene starts", [&] { return engine() != nullptr; })) return false;
    say("level scene at build position " + std::to_string(position()) + ", stamina now " +
        std::to_string(economy().Brawns()));
    return true;
  }

  bool backToMenu() {
    th::GameObject* icon = findUnderEngine("Menuicon");
    th::Button* opener = icon ? icon->getComponent<th::Button>() : nullptr;
    if (!opener || !opener->press()) return fail("the level scene has no stage menu to open");
    say("opened the stage menu");
    world_.step(kFrame);
    th::GameObject* object = findUnderEngine("MenuButton");
    th::Button* button = object ? object->getComponent<th::Button>() : nullptr;
    if (!button || !button->press()) return fail("the stage menu has no menu button to press");
    say("pressed the stage menu's menu button");
    if (!until("the menu comes back", [&] { return position() == game::scenes::kMenu && mainPanel() != nullptr; }))
      return false;
    say("back in the menu scene");
    return true;
  }

  game::GameEngine* engine() { return world_.findObjectOfType<game::GameEngine>(); }
  th::GameObject* findUnderEngine(std::string_view name) {
    game::GameEngine* e = engine();
    return e ? find(e->gameObject(), name) : nullptr;
  }
  static th::GameObject* find(th::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (th::Transform* child : root.transform().children())
      if (th::GameObject* found = find(child->gameObject(), name)) return found;
    return nullptr;
  }
  /// A panel shown this frame binds its buttons on its first frame.
  void settle() {
    for (int i = 0; i < kSettleFrames; ++i) world_.step(kFrame);
  }
  game::MainPanel* mainPanel() { return ui_.GetPanel<game::MainPanel>(); }
  game::BrawnManager& economy() { return game::BrawnManager::instance(world_); }
  void closeNotice() {
    if (auto* notice = ui_.GetPanel<game::TipsPanel>()) {
      settle();
      if (notice->getBtn) notice->getBtn->press();
    }
  }
  bool press(const th::Ref<th::Button>& button, const std::string& what) {
    if (!button || !button->press()) return fail("cannot press the " + what + " button");
    say("pressed the " + what + " button");
    return true;
  }
  template <class Condition>
  bool until(const std::string& what, Condition condition) {
    for (int i = 0; i < kMaxFramesPerStep; ++i) {
      world_.step(kFrame);
      if (condition()) return true;
    }
    return fail("timed out waiting until " + what);
  }
  bool fail(const std::string& why) {
    out_ << "shell demo: " << why << "\n";
    return false;
  }
  int position() const { return world_.system<th::SceneManager>().activeScene().buildIndex; }
  const std::string& sceneName() const { return world_.system<th::SceneManager>().activeScene().name; }
  void say(const std::string& line) { out_ << "shell demo: " << line << "\n"; }
  int finish(int code) {
    int count = 0;
    for (const th::LogLine& line : world_.log().lines())
      if (line.text.starts_with(kHostLogPrefix)) ++count;
    out_ << "host calls (" << count << "):\n";
    for (const th::LogLine& line : world_.log().lines())
      if (line.text.starts_with(kHostLogPrefix)) out_ << "  " << line.text.substr(kHostLogPrefix.size()) << "\n";
    return code;
  }

  th::World& world_;
  std::ostream& out_;
  game::UIManager& ui_;
};

}  // namespace

int runShellDemo(th::World& world, std::ostream& out) {
  auto* bridge = world.findSystem<th::HostBridge>();
  if (!bridge || !dynamic_cast<th::DesktopHost*>(bridge->host()) || !world.findSystem<th::DesktopHostClock>()) {
    out << "shell demo: the world's host bridge must hold a DesktopHost, with its DesktopHostClock\n";
    return 1;
  }
  return ShellDemo(world, out).run();
}

}  // namespace content::ui
