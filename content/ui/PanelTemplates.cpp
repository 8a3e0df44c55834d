#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/ui/ShellTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/ButtonAnime.h"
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

namespace content::ui {

namespace {

constexpr int kShellSortingOrder = 100;
constexpr th::Vector2 kSmallDialog{560, 340};
constexpr th::Vector2 kWideDialog{1000, 600};
constexpr th::Vector2 kCell{120, 150};
// The nine-box cells: square, and a gap between rows and columns.
constexpr th::Vector2 kGirdCell{120, 120};
constexpr th::Vector2 kShopCell{200, 340};
constexpr int kSkins = 4;
constexpr int kSkinPrices[kSkins] = {0, 1000, 2000, 3000};
constexpr int kSignChildren = 6;
constexpr float kWheelSize = 400;
constexpr float kWheelLabelRadius = 100;
constexpr int kRainPoints = 5;
constexpr const char* kBagPicture = "LuckyBag";

template <class P>
P& panelOn(th::GameObject& root, const PanelLayout& layout) {
  auto& panel = root.addComponent<P>();
  panel.rectTransform = root.getComponent<th::RectBox>();
  panel.formTransForm = layout.form->getComponent<th::RectBox>();
  return panel;
}

/// A two-button dialog (no / yes style) with a message.
template <class P>
void buildConfirm(th::World& world, th::GameObject& root, const std::string& title, const std::string& message,
                  const std::string& yes) {
  const auto layout = panelLayout(world, root, kSmallDialog, title);
  label(world, *layout.dialog, "Message", message, {0, 20}, {500, 80});
  auto& panel = panelOn<P>(root, layout);
  panel.noBtn = button(world, *layout.dialog, "noBtn", "Close", {-120, -110}, {200, 64}, "ButtonRed");
  panel.freeBtn = button(world, *layout.dialog, "freeBtn", yes, {120, -110}, {200, 64}, "ButtonGreen");
  panel.freeBtn->gameObject().template addComponent<game::AdBtnAnime>();
}

template <class P>
void buildYesNo(th::World& world, th::GameObject& root, const std::string& title) {
  const auto layout = panelLayout(world, root, kSmallDialog, title);
  auto& panel = panelOn<P>(root, layout);
  panel.noBtn = button(world, *layout.dialog, "noBtn", "No", {-120, -100}, {200, 64}, "ButtonRed");
  panel.yesBtn = button(world, *layout.dialog, "yesBtn", "Yes", {120, -100}, {200, 64}, "ButtonGreen");
}

void buildCanvas(th::World&, th::GameObject& root) {
  root.addComponent<th::RectBox>();
  auto& canvas = root.addComponent<th::Canvas>();
  canvas.setSortingOrder(kShellSortingOrder);
  // The whole layout fits on every screen: wide phones gain room at the sides, 4:3 tablets above
  // and below.
  root.addComponent<th::CanvasScaler>().expandFrom({kReferenceWidth, kReferenceHeight});
}

void buildMainPanel(th::World& world, th::GameObject& root) {
  auto& rootBox = root.addComponent<th::RectBox>();
  rootBox.setAnchors({0, 0}, {1, 1});
  rootBox.setSizeDelta({0, 0});
  auto& content = stretch(world, root, "Content");
  auto& form = stretch(world, content, "Form");
  form.addComponent<th::SafeAreaBox>();
  auto& panel = root.addComponent<game::MainPanel>();
  panel.formTransForm = form.getComponent<th::RectBox>();
  // Counters along the top left, each with its icon and its "+" right beside it.
  panel.coins = counter(world, form, "coins", "IconCoin", {-500, 310}, {180, 56});
  panel.coins->color = kGold;
  panel.coinsBtn = button(world, form, "coinsBtn", "+", {-380, 310}, {50, 50}, "ButtonGreen");
  panel.brawns = counter(world, form, "brawns", "IconStamina", {-250, 310}, {180, 56});
  panel.brawnBtn = button(world, form, "brawnBtn", "+", {-130, 310}, {50, 50}, "ButtonGreen");
  panel.brawnsTime = counter(world, form, "brawnsTime", "IconTime", {-250, 255}, {180, 44}, false);
  panel.brawnsTime->fontSize = kSmallFont;
  // The logo and the title, in the middle of the top, on a plate so the scene behind never shows through.
  icon(world, form, "TitlePlate", "Pill", {0, 90}, {620, 96});
  icon(world, form, "Logo", "Logo", {0, 200}, {150, 150});
  label(world, form, "Title", "Timberhaul", {0, 90}, {600, 70}, kTitleFont + 20).color = kTitleColour;
  panel.playBtn = button(world, form, "playBtn", "PLAY", {0, -150}, {320, 96}, "ButtonGreen");
  panel.playBtn->gameObject().getComponentInChildren<th::Text>(true)->fontSize = kTitleFont;
  panel.settingBtn = iconButton(world, form, "settingBtn", "Settings", "IconSettings", {510, 310}, {240, 64});
  panel.privacyBtn = iconButton(world, form, "privacyBtn", "Privacy", "IconPrivacy", {510, 230}, {240, 64});
  panel.moveBtn = iconButton(world, form, "moveBtn", "More games", "IconShop", {510, 150}, {240, 64});
  panel.logoutBtn = iconButton(world, form, "logoutBtn", "Log out", "IconQuit", {510, 70}, {240, 64});
  panel.exitBtn = iconButton(world, form, "exitBtn", "Quit", "IconQuit", {510, -10}, {240, 64}, "ButtonRed");
  panel.signBtn = iconButton(world, form, "signBtn", "Sign in", "IconSign", {-510, 150}, {240, 64});
  panel.shopBtn = iconButton(world, form, "shopBtn", "Skins", "IconShop", {-510, 70}, {240, 64});
  panel.turnBtn = iconButton(world, form, "turnBtn", "Wheel", "IconWheel", {-510, -10}, {240, 64});
  panel.girdBtn = iconButton(world, form, "girdBtn", "Nine boxes", "IconBox", {-510, -90}, {240, 64});
  panel.debugBtn = iconButton(world, form, "debugBtn", "Bonus box", "IconBox", {-510, -170}, {240, 64});
  panel.exitPanel = true;
  // Settings opens the menu scene's settings panel, and the home screen waits under it.
  th::World* w = &world;
  panel.settingBtn->onClick.addListener([w] {
    if (auto* settings = w->findObjectOfType<game::SettingPanel>(true)) {
      game::hidePanel<game::MainPanel>(*w);
      settings->gameObject().setActive(true);
    }
  });
}

void buildSignPanel(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kWideDialog, "Daily sign-in");
  auto& panel = panelOn<game::SignPanel>(root, layout);
  panel.closeBtn = button(world, *layout.dialog, "closeBtn", "X", {460, 260}, {60, 60}, "ButtonRed");
  for (int day = 0; day < game::SignPanel::kDays; ++day) {
    const float x = -390.0f + 130.0f * static_cast<float>(day);
    auto& cell = box(world, *layout.dialog, "Day" + std::to_string(day + 1), {x, 0}, kCell);
    image(cell, "Button");
    const std::string coins = std::to_string(game::SignPanel::kRewards[static_cast<size_t>(day)]);
    for (int child = 0; child < kSignChildren; ++child) {
      switch (child) {
        case 0: label(world, cell, "Day", "Day " + std::to_string(day + 1), {0, 50}, {110, 30}, kSmallFont); break;
        case 1:
          counter(world, cell, "Coins", "IconCoin", {0, 0}, {116, 36}, false).text = coins;
          break;
        case 2: box(world, cell, "Frame", {0, 0}, kCell); break;
        case 3: button(world, cell, "MakeUp", "Video", {0, -50}, {110, 40}).gameObject().setActive(false); break;
        case 4: button(world, cell, "Sign", "Sign", {0, -50}, {110, 40}, "ButtonGreen").gameObject().setActive(false); break;
        default: label(world, cell, "Signed", "OK", {0, -50}, {110, 40}).gameObject().setActive(false); break;
      }
    }
    panel.checkInButtons.emplace_back(cell);
  }
}

/// A shop cell: the item's preview, its price beside a coin, and the buy, use and in-use buttons.
template <class Item>
Item& shopCell(th::World& world, th::GameObject& parent, const std::string& name, int id, th::Vector2 at) {
  auto& cell = box(world, parent, name, at, kShopCell);
  image(cell, "Card");
  icon(world, cell, "Preview", "Skin" + std::to_string(id), {0, 70}, {150, 150});
  auto& item = cell.addComponent<Item>();
  item.id = id;
  item.price = kSkinPrices[id];
  item.priceObj = box(world, cell, "Price", {0, -40}, {180, 40});
  icon(world, *item.priceObj, "Coin", "IconCoin", {-55, 0}, {32, 32});
  item.priceText = label(world, *item.priceObj, "PriceText", "", {20, 0}, {120, 40});
  item.priceText->color = kGold;
  item.buyBtn = button(world, cell, "buyBtn", "Buy", {0, -110}, {160, 56}, "ButtonGreen");
  item.UseBtn = button(world, cell, "UseBtn", "Use", {0, -110}, {160, 56});
  item.UsedBtn = button(world, cell, "UsedBtn", "In use", {0, -110}, {160, 56});
  return item;
}

void buildSkinShop(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kWideDialog, "Skins");
  auto& panel = panelOn<game::SkinShopPanel>(root, layout);
  panel.coins = counter(world, *layout.dialog, "coins", "IconCoin", {-360, 250}, {180, 56});
  panel.coins->color = kGold;
  panel.CloseBtn = button(world, *layout.dialog, "CloseBtn", "X", {460, 260}, {60, 60}, "ButtonRed");
  panel.GetCoinsBtn = button(world, *layout.dialog, "GetCoinsBtn", "+ Coins", {-170, 250}, {180, 56}, "ButtonGreen");
  for (int id = 0; id < kSkins; ++id)
    panel.skinItems.emplace_back(
        shopCell<game::SkinItem>(world, *layout.dialog, "Skin" + std::to_string(id), id, {-330.0f + 220.0f * id, -40}));
}

void buildShop(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kWideDialog, "Shop");
  auto& panel = panelOn<game::ShopPanel>(root, layout);
  panel.coins = counter(world, *layout.dialog, "coins", "IconCoin", {-380, 250}, {160, 56});
  panel.coins->color = kGold;
  panel.brawns = counter(world, *layout.dialog, "brawns", "IconStamina", {-210, 250}, {160, 56});
  panel.CloseBtn = button(world, *layout.dialog, "CloseBtn", "X", {460, 260}, {60, 60}, "ButtonRed");
  panel.GetCoinsBtn = button(world, *layout.dialog, "GetCoinsBtn", "+ Coins", {260, 250}, {180, 56}, "ButtonGreen");
  panel.RoleBtn = button(world, *layout.dialog, "RoleBtn", "Drivers", {-110, 170}, {200, 56});
  panel.WearBtn = button(world, *layout.dialog, "WearBtn", "Wear", {110, 170}, {200, 56});
  panel.RoleForm = box(world, *layout.dialog, "RoleForm", {0, -90}, {900, 400});
  panel.WearForm = box(world, *layout.dialog, "WearForm", {0, -90}, {900, 400});
  panel.WearForm->setActive(false);
  for (int id = 0; id < kSkins; ++id) {
    const th::Vector2 at{-330.0f + 220.0f * id, 0};
    panel.skinItems.emplace_back(shopCell<game::SkinItem>(world, *panel.RoleForm, "Role" + std::to_string(id), id, at));
    panel.wearItems.emplace_back(shopCell<game::WearItem>(world, *panel.WearForm, "Wear" + std::to_string(id), id, at));
  }
}

void buildUnlockSkinShop(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kWideDialog, "Video skins");
  auto& panel = panelOn<game::UnlockSkinShopPanel>(root, layout);
  panel.CloseBtn = button(world, *layout.dialog, "CloseBtn", "X", {460, 260}, {60, 60}, "ButtonRed");
  for (int id = 0; id < kSkins; ++id) {
    auto& cell = box(world, *layout.dialog, "Skin" + std::to_string(id), {-330.0f + 220.0f * id, -40}, kShopCell);
    image(cell, "Card");
    icon(world, cell, "Preview", "Skin" + std::to_string(id), {0, 70}, {150, 150});
    auto& item = cell.addComponent<game::UnlockSkinItem>();
    item.id = id;
    item.unlockBtn = button(world, cell, "unlockBtn", "Video", {0, -110}, {160, 56}, "ButtonGreen");
    item.unlockedBtn = button(world, cell, "unlockedBtn", "Owned", {0, -110}, {160, 56});
    panel.skinItems.emplace_back(item);
  }
}

void buildTips(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kSmallDialog, "Reward");
  auto& panel = panelOn<game::TipsPanel>(root, layout);
  panel.image = image(box(world, *layout.dialog, "image", {-130, 10}, {90, 90}), "IconCoin");
  panel.countText = label(world, *layout.dialog, "countText", "0", {60, 10}, {300, 60}, kTitleFont);
  panel.countText->color = kGold;
  panel.getBtn = button(world, *layout.dialog, "getBtn", "Collect", {0, -110}, {220, 64}, "ButtonGreen");
  panel.sprites = {"IconCoin", "IconStamina"};
}

void buildMsg(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, {560, 120}, "");
  panelOn<game::MsgPanel>(root, layout).message = label(world, *layout.dialog, "message", "", {0, 0}, {540, 100});
}

void buildUnlock(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kSmallDialog, "Unlock skin");
  auto& panel = panelOn<game::UnlockPanel>(root, layout);
  panel.closeBtn = button(world, *layout.dialog, "closeBtn", "Close", {-120, -110}, {200, 64}, "ButtonRed");
  panel.unLockBtn = button(world, *layout.dialog, "unLockBtn", "Watch video", {120, -110}, {200, 64}, "ButtonGreen");
}

void buildWin(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kSmallDialog, "Stage complete");
  auto& panel = panelOn<game::WinPanel>(root, layout);
  panel.homeBtn = button(world, *layout.dialog, "homeBtn", "Menu", {-120, -100});
  panel.nextBtn = button(world, *layout.dialog, "nextBtn", "Next", {120, -100}, {200, 64}, "ButtonGreen");
}

void buildLost(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kSmallDialog, "Stage failed");
  auto& panel = panelOn<game::LostPanel>(root, layout);
  panel.homeBtn = button(world, *layout.dialog, "homeBtn", "Menu", {-120, -100});
  panel.restartBtn = button(world, *layout.dialog, "restartBtn", "Retry", {120, -100}, {200, 64}, "ButtonGreen");
}

void buildPause(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kSmallDialog, "Paused");
  auto& panel = panelOn<game::PausePanel>(root, layout);
  panel.homeBtn = button(world, *layout.dialog, "homeBtn", "Menu", {-180, -100}, {160, 64});
  panel.restartBtn = button(world, *layout.dialog, "restartBtn", "Restart", {0, -100}, {160, 64});
  panel.resumeBtn = button(world, *layout.dialog, "resumeBtn", "Resume", {180, -100}, {160, 64}, "ButtonGreen");
}

void buildTurn(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kWideDialog, "Prize wheel");
  auto& panel = panelOn<game::TurnPanel>(root, layout);
  auto& wheel = box(world, *layout.dialog, "turnTable", {-180, -30}, {kWheelSize, kWheelSize});
  image(wheel, "PrizeWheel");
  for (int sector = 0; sector < game::TurnPanel::kSectors; ++sector) {
    const auto& prize = game::TurnPanel::kPrizes[static_cast<size_t>(sector)];
    const std::string unit = prize.type == game::kPrizeCoins ? " coins" : " stamina";
    // Sector k sits at 45 (k - 1) degrees clockwise from the top, where the wheel rests when it
    // is drawn; its label stands upright there, so it reads at every angle.
    const float radians = game::TurnPanel::kSectorDegrees * static_cast<float>(sector) * 3.14159265f / 180.0f;
    label(world, wheel, "Sector" + std::to_string(sector + 1), std::to_string(prize.count) + unit,
          {kWheelLabelRadius * std::sin(radians), kWheelLabelRadius * std::cos(radians)}, {100, 26}, 16);
  }
  // Over the wheel's top, where the drawn sector comes to rest.
  icon(world, *layout.dialog, "Pointer", "WheelPointer", {-180, 176}, {48, 48});
  panel.turnTable = wheel;
  icon(world, *layout.dialog, "PriceCoin", "IconCoin", {200, 40}, {36, 36});
  panel.price = label(world, *layout.dialog, "price", "", {280, 40}, {120, 50});
  panel.price->color = kGold;
  panel.coinDrawBtn = button(world, *layout.dialog, "coinDrawBtn", "Spin", {260, -30});
  panel.adDrawBtn = button(world, *layout.dialog, "adDrawBtn", "3 spins (video)", {260, -120}, {240, 64}, "ButtonGreen");
  panel.adDrawBtn->gameObject().addComponent<game::AdBtnAnime>();
  panel.closeBtn = button(world, *layout.dialog, "closeBtn", "X", {460, 260}, {60, 60}, "ButtonRed");
}

void buildGird(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kWideDialog, "Nine boxes");
  auto& panel = panelOn<game::GirdPanel>(root, layout);
  panel.sprites = {"IconCoin", "IconStamina"};
  for (int id = 0; id < game::GirdPanel::kCells; ++id) {
    const th::Vector2 at{-140.0f + 140.0f * static_cast<float>(id % 3), 130.0f - 130.0f * static_cast<float>(id / 3)};
    auto& cell = box(world, *layout.dialog, "Cell" + std::to_string(id), at, kGirdCell);
    auto& img = cell.addComponent<game::GirdImg>();
    img.id = id;
    auto& reward = box(world, cell, "reward", {0, 14}, {80, 80});
    img.reward = image(reward, "");
    // The amount under the picture grows in with it, so an opened cell says what it gave.
    const int amount = game::GirdPanel::kPrizes[static_cast<size_t>(id)].count;
    label(world, reward, "amount", std::to_string(amount), {0, -52}, {110, 30}).color = kGold;
    auto& item = cell.addComponent<game::GirdItem>();
    item.id = id;
    item.box = box(world, cell, "box", {0, 0}, kGirdCell);
    image(*item.box, "Button");
    // A closed cell reads as a box to open.
    icon(world, *item.box, "gift", "IconBox", {0, 0}, {80, 80});
    panel.Items.emplace_back(item);
    panel.imgs.emplace_back(img);
  }
  panel.freeBtn = button(world, *layout.dialog, "freeBtn", "Free draw", {360, -200}, {220, 64}, "ButtonGreen");
  panel.openBtn = button(world, *layout.dialog, "openBtn", "Draw (video)", {360, -200}, {220, 64}, "ButtonGreen");
  panel.closeBtn = button(world, *layout.dialog, "closeBtn", "X", {460, 260}, {60, 60}, "ButtonRed");
}

void buildFD(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kWideDialog, "Lucky bag");
  auto& panel = panelOn<game::FDPanel>(root, layout);
  // The bag, the treasure chest, the balloon and the mystery bag of the four prompts.
  constexpr std::array<const char*, game::FDPanel::kVariants> kVariantPictures{"LuckyBag", "IconBox", "Balloon",
                                                                               "LuckyBag"};
  for (int variant = 0; variant < game::FDPanel::kVariants; ++variant) {
    auto& object = box(world, *layout.dialog, "FdType" + std::to_string(variant), {0, 60}, {260, 260});
    image(box(world, object, "Bag", {0, 0}, {220, 220}), kVariantPictures[static_cast<size_t>(variant)]);
    object.setActive(false);
    panel.FdTypeObj.emplace_back(object);
  }
  panel.fdContext = label(world, *layout.dialog, "fdContext", "", {0, -110}, {900, 40});
  panel.fdSlider = bar(world, *layout.dialog, "fdSlider", {0, -170}, {500, 30});
  panel.openBtn = button(world, *layout.dialog, "openBtn", "", {0, -240}, {220, 64}, "ButtonGreen");
  // The caption follows the variant shown, so the button starts without one.
  panel.fdBtnText = label(world, panel.openBtn->gameObject(), "Text", "", {0, 0}, {220, 64});
  panel.closeBtn = button(world, *layout.dialog, "closeBtn", "X", {460, 260}, {60, 60}, "ButtonRed");
}

void buildFDY(th::World& world, th::GameObject& root) {
  const auto layout = panelLayout(world, root, kWideDialog, "Lucky bag rain");
  auto& panel = panelOn<game::FDYPanel>(root, layout);
  auto& open = stretch(world, *layout.dialog, "OpenForm");
  panel.OpenForm = open;
  auto& bagItem = box(world, open, "fdItem", {0, 40}, {260, 260});
  image(box(world, bagItem, "Bag", {0, 0}, {220, 220}), kBagPicture);
  bagItem.setActive(false);
  panel.fdItem = bagItem;
  panel.openBtn = button(world, open, "openBtn", "Start", {0, -220}, {220, 64}, "ButtonGreen");
  auto& rainForm = stretch(world, *layout.dialog, "FDYForm");
  rainForm.setActive(false);
  panel.FDYForm = rainForm;
  auto& rain = rainForm.addComponent<game::RainAnime>();
  // The seconds left, in the top corner opposite the close button, clear of the title.
  rain.timeText = label(world, rainForm, "timeText", "20", {-420, 255}, {120, 50}, kTitleFont);
  // The catch so far, a bag beside the count, in the top corner by the close button.
  icon(world, rainForm, "caughtIcon", kBagPicture, {240, 255}, {56, 56});
  panel.caughtText = label(world, rainForm, "caughtText", "", {320, 255}, {100, 50}, kTitleFont);
  for (int i = 0; i < kRainPoints; ++i) {
    const float x = -400.0f + 200.0f * static_cast<float>(i);
    rain.downPostions.emplace_back(box(world, rainForm, "Down" + std::to_string(i), {x, 300}, {1, 1}));
    rain.italicPostions.emplace_back(box(world, rainForm, "Italic" + std::to_string(i), {x + 600, 300}, {1, 1}));
  }
  panel.rainAnime = rain;
  panel.closeBtn = button(world, *layout.dialog, "closeBtn", "X", {460, 260}, {60, 60}, "ButtonRed");
}

template <class P>
void buildProgress(th::World& world, th::GameObject& root, const std::string& title, float speed) {
  const auto layout = panelLayout(world, root, {kReferenceWidth, kReferenceHeight}, title);
  auto& panel = panelOn<P>(root, layout);
  panel.slider = bar(world, *layout.dialog, "slider", {0, -200}, {800, 36});
  panel.slider->setInteractable(false);
  panel.speed = speed;
}

void buildGamePanel(th::World& world, th::GameObject& root) {
  auto& rootBox = root.addComponent<th::RectBox>();
  rootBox.setAnchors({0, 0}, {1, 1});
  rootBox.setSizeDelta({0, 0});
  auto& form = stretch(world, root, "Form");
  form.addComponent<th::SafeAreaBox>();
  auto& panel = root.addComponent<game::GamePanel>();
  panel.formTransForm = form.getComponent<th::RectBox>();
  panel.pauseBtn = button(world, form, "pauseBtn", "II", {580, 310}, {70, 70});
  panel.settingBtn = button(world, form, "settingBtn", "S", {490, 310}, {70, 70});
  panel.LevelName = label(world, form, "LevelName", "LV1", {0, 320}, {300, 50}, kTitleFont);
}

void buildFDBtn(th::World&, th::GameObject& root) {
  auto& rect = root.addComponent<th::RectBox>();
  rect.setSizeDelta({100, 100});
  image(root, kBagPicture);
  root.addComponent<th::Button>();
}

// Bars fill in about two seconds on real time.
constexpr float kBarSpeed = 0.05f;

}  // namespace

void registerShellTemplates(th::World& world) {
  auto& templates = world.system<th::Templates>();
  auto add = [&templates](std::string_view name, th::Templates::Builder builder) {
    templates.add(std::string(game::UIManager::kTemplatePrefix) + std::string(name), std::move(builder));
  };
  templates.add(std::string(game::UIManager::kCanvasTemplate), buildCanvas);
  add(game::MainPanel::kPanelName, buildMainPanel);
  add(game::SignPanel::kPanelName, buildSignPanel);
  add(game::SkinShopPanel::kPanelName, buildSkinShop);
  add(game::ShopPanel::kPanelName, buildShop);
  add(game::UnlockSkinShopPanel::kPanelName, buildUnlockSkinShop);
  add(game::GetCoinsPanel::kPanelName, [](th::World& w, th::GameObject& r) {
    buildConfirm<game::GetCoinsPanel>(w, r, "Coins", "Watch a video for 500 coins", "Get 500");
  });
  add(game::BrawnPanel::kPanelName, [](th::World& w, th::GameObject& r) {
    buildConfirm<game::BrawnPanel>(w, r, "Stamina", "Watch a video for 2 stamina", "Get 2");
  });
  add(game::TipsPanel::kPanelName, buildTips);
  add(game::MsgPanel::kPanelName, buildMsg);
  add(game::UnlockPanel::kPanelName, buildUnlock);
  add(game::ExitPanel::kPanelName, [](th::World& w, th::GameObject& r) { buildYesNo<game::ExitPanel>(w, r, "Quit?"); });
  add(game::LogoutPanel::kPanelName,
      [](th::World& w, th::GameObject& r) { buildYesNo<game::LogoutPanel>(w, r, "Log out?"); });
  add(game::WinPanel::kPanelName, buildWin);
  add(game::LostPanel::kPanelName, buildLost);
  add(game::PausePanel::kPanelName, buildPause);
  add(game::TurnPanel::kPanelName, buildTurn);
  add(game::GirdPanel::kPanelName, buildGird);
  add(game::FDPanel::kPanelName, buildFD);
  add(game::FDYPanel::kPanelName, buildFDY);
  add(game::StartPanel::kPanelName,
      [](th::World& w, th::GameObject& r) { buildProgress<game::StartPanel>(w, r, "Timberhaul", kBarSpeed); });
  add(game::LoadPanel::kPanelName,
      [](th::World& w, th::GameObject& r) { buildProgress<game::LoadPanel>(w, r, "Loading", kBarSpeed); });
  add(game::GamePanel::kPanelName, buildGamePanel);
  templates.add(std::string(game::RainAnime::kBagTemplate), buildFDBtn);
}

}  // namespace content::ui
