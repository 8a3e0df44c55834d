/*
 * Builds the opening scene entirely in code, from a few small layout helpers up to whole canvases.
 * box makes an object with a RectBox, fullBox stretches it over its parent, and label, button and
 * dialog add graphics on top of those. Each canvas builder puts its controllers on the canvas
 * root, then stores references to the panels and texts it made in the controllers' fields. Button
 * handlers hold a th::Ref and test it on each click, so a click after the target is gone does
 * nothing. buildStartScene runs the builders in order inside one creation batch.
 */
#include "content/StartScene.h"

#include <string>
#include <string_view>

#include "content/LuckyBagScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/publisher/QVADManager.h"
#include "game/publisher/services/JPPDetails.h"
#include "game/publisher/services/JPrivacyPolicy.h"
#include "game/publisher/services/PolicyManager.h"
#include "game/publisher/services/QV_BgmManager.h"
#include "game/publisher/services/QV_CanvasController.h"
#include "game/publisher/services/QV_PausePanelController.h"
#include "game/publisher/services/QV_PausePanelManager.h"
#include "game/publisher/services/ShowADManager.h"
#include "game/stage/BackKey.h"
#include "game/story/LangTable.h"
#include "game/story/LanguageManager.h"

namespace content {

namespace {

/// The desktop host's setting "receiver" names this object.
constexpr std::string_view kReceiverName = "ClientIdeMessage";
constexpr std::string_view kCanvasName = "QV_Canvas";
constexpr std::string_view kBgmName = "QV_BGM Manager";
constexpr std::string_view kPausePanelManagerName = "QV_PausePanelManager";
constexpr std::string_view kMusicClip = "Sounds/Music";
// Goes into both the promotion image and the manager's promoImage, so the picture shown and the
// recorded name start out equal.
constexpr std::string_view kPromoSprite = "Promo";
constexpr std::string_view kLanguageManagerName = "LanguageManager";
constexpr std::string_view kBackKeyName = "BackKey";
constexpr th::Vector2 kReference{1280, 720};
constexpr th::Vector2 kDialogSize{720, 420};
constexpr th::Vector2 kButtonSize{200, 64};
// Offset from the dialog's centre. A 64-high button here spans -182 to -118, which leaves 28 units
// above the lower edge of a 420-high dialog (-210).
constexpr float kButtonRowY = -150;
// The health reminder keeps clear of the stage menu's bar and title when it comes up over them.
constexpr th::Vector2 kTipSize{720, 300};
// The 300-high reminder ends at -150, so the usual button row would hang over its edge. At -95 the
// button spans -127 to -63 and stays inside.
constexpr float kTipButtonY = -95;
// With 200-wide buttons at -230, 0 and 230, neighbours are 30 apart and the outer edges reach 330,
// inside the dialog's half width of 360.
constexpr float kButtonSpacing = 230;
constexpr int kBodyFontSize = 24;
constexpr float kPolicyTextHeight = 2400;
constexpr const char* kButtonSprite = "Button";
constexpr th::Color kPanelColour = th::Color::fromBytes(20, 24, 28, 230);

// Sets no anchors and no size, so callers that need other than the RectBox defaults must set them.
// An inactive box hides whatever is later placed under it.
th::GameObject& box(th::World& world, th::GameObject& parent, std::string_view name, bool active = true) {
  auto& object = world.createObject(std::string(name), &parent.transform());
  object.addComponent<th::RectBox>();
  object.setActive(active);
  return object;
}

/// A box that covers its parent.
th::GameObject& fullBox(th::World& world, th::GameObject& parent, std::string_view name, bool active = true) {
  auto& object = box(world, parent, name, active);
  auto* rect = object.getComponent<th::RectBox>();
  // With the anchors on the parent's corners, the size delta is only what is added to the parent's
  // size; zero makes the two match exactly.
  rect->setAnchors({0, 0}, {1, 1});
  rect->setSizeDelta({0, 0});
  return object;
}

// The text fills its parent and takes no raycasts, so a press on a caption reaches the button's
// image behind it. Callers use the returned reference to resize it or to hand it to a controller.
th::Text& label(th::World& world, th::GameObject& parent, std::string_view name, std::string_view text) {
  auto& object = fullBox(world, parent, name);
  auto& t = object.addComponent<th::Text>();
  t.text = text;
  t.fontSize = kBodyFontSize;
  t.alignment = th::Text::Alignment::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

// Only x varies, as the offset from the parent's centre; the row's height is fixed. The button
// comes back without a listener, so the caller attaches one or moves it.
th::Button& button(th::World& world, th::GameObject& parent, std::string_view name, std::string_view text, float x) {
  auto& object = box(world, parent, name);
  auto* rect = object.getComponent<th::RectBox>();
  rect->setSizeDelta(kButtonSize);
  rect->setAnchoredPosition({x, kButtonRowY});
  object.addComponent<th::Image>().sprite = kButtonSprite;
  auto& b = object.addComponent<th::Button>();
  label(world, object, "Text", text);
  return b;
}

// Has no parent, so it is a root object. The sorting order decides which canvas is drawn on top:
// the consent canvas uses 0, the publisher canvases kTopSortingOrder.
th::GameObject& canvasRoot(th::World& world, std::string_view name, int sortingOrder) {
  auto& root = world.createObject(std::string(name));
  root.addComponent<th::RectBox>();
  root.addComponent<th::Canvas>().setSortingOrder(sortingOrder);
  root.addComponent<th::CanvasScaler>().expandFrom(kReference);
  return root;
}

/// A centred dialog panel.
th::GameObject& dialog(th::World& world, th::GameObject& parent, std::string_view name) {
  // Starts inactive: nothing on the panel shows until whoever holds the reference switches it on.
  auto& panel = box(world, parent, name, false);
  panel.getComponent<th::RectBox>()->setSizeDelta(kDialogSize);
  panel.addComponent<th::Image>().color = kPanelColour;
  return panel;
}

// Both controllers sit on the canvas root, which stays active, while the two dialogs they open
// start inactive.
void buildConsentCanvas(th::World& world) {
  auto& canvas = canvasRoot(world, "PrivacyCanvas", 0);
  auto& consent = canvas.addComponent<game::JPrivacyPolicy>();
  auto& view = dialog(world, canvas, "PrivacyView");
  consent.view = view;
  label(world, view, "Info", "欢迎来到游戏。请阅读并同意隐私政策后开始游戏。");
  th::Ref<game::JPrivacyPolicy> policy(consent);
  button(world, view, "AgreeButton", "同意", kButtonSpacing).onClick.addListener([policy] {
    if (policy) policy->onEnter();
  });
  button(world, view, "ExitButton", "退出", -kButtonSpacing).onClick.addListener([policy] {
    if (policy) policy->onExit();
  });

  auto& details = canvas.addComponent<game::JPPDetails>();
  auto& detailsView = dialog(world, canvas, "PolicyView");
  details.View = detailsView;
  auto& scroll = fullBox(world, detailsView, "Scroll");
  auto& scrollRect = scroll.addComponent<th::ScrollRect>();
  details.scrollView = scrollRect;
  th::Text& content = label(world, scroll, "Content", "");
  // The text box runs past the viewport so a long policy can scroll.
  auto* contentBox = content.gameObject().getComponent<th::RectBox>();
  // Replaces the full stretch that label() set. The anchors run along the viewport's top edge, so
  // the width follows the viewport; with the pivot at the top centre, the 2400 units of height
  // hang downwards and the text starts at its first line's end of the box.
  contentBox->setAnchors({0, 1}, {1, 1});
  contentBox->setPivot({0.5f, 1});
  contentBox->setSizeDelta({0, kPolicyTextHeight});
  scrollRect.content = *contentBox;
  details.contetText = content;
  th::Ref<game::JPPDetails> detailsRef(details);
  button(world, detailsView, "CloseButton", "关闭", 0).onClick.addListener([detailsRef] {
    if (detailsRef) detailsRef->hide();
  });
  // Belongs to the first dialog but is made last, because its handler captures detailsRef, which
  // exists only once the details component does.
  auto& read = button(world, view, "PolicyButton", "隐私政策", 0);
  read.onClick.addListener([detailsRef] {
    if (detailsRef) detailsRef->show();
  });
  game::PolicyManager::setUp(read.gameObject());
}

/// The publisher canvas drawn above all: the consent hands over at once, so it keeps no home
/// panel, only the loading bar and the pause panel its events show.
void buildPublisherCanvas(th::World& world) {
  auto& canvas = canvasRoot(world, kCanvasName, th::Canvas::kTopSortingOrder);
  auto& controller = canvas.addComponent<game::QV_CanvasController>();
  auto& loading = fullBox(world, canvas, "LoadingPanel", false);
  controller.LoadingPanel = loading;
  controller.LoadingSlider = box(world, loading, "LoadingSlider").addComponent<th::Slider>();
  auto& pause = dialog(world, canvas, "PausePanel");
  pause.addComponent<game::QV_PausePanelController>();
  controller.PausePanel = pause;
  controller._infoText = label(world, pause, "Info", "");
  th::Ref<th::GameObject> pauseRef(pause);
  // The handler only switches the panel off; it calls neither the canvas controller nor the
  // panel's own controller.
  button(world, pause, "ContinueButton", "继续", 0).onClick.addListener([pauseRef] {
    if (pauseRef) pauseRef->setActive(false);
  });
}

// Two dialogs share this canvas, the reminder and the pause panel with its promotion picture. The
// manager holds references to both, and both start hidden.
void buildPausePanelManager(th::World& world) {
  auto& canvas = canvasRoot(world, kPausePanelManagerName, th::Canvas::kTopSortingOrder);
  auto& manager = canvas.addComponent<game::QV_PausePanelManager>();
  auto& tip = dialog(world, canvas, "TipPanel");
  // Overrides the 720 by 420 that dialog() has just set.
  tip.getComponent<th::RectBox>()->setSizeDelta(kTipSize);
  // The reminder stops the game as the promotion after it does, but its button answers at once.
  tip.addComponent<game::QV_PausePanelController>().lockButton = false;
  manager.TipPanel = tip;
  manager.TipPanelText = label(world, tip, "Text", "");
  auto& confirm = button(world, tip, "TipButton", "确认", 0);
  confirm.gameObject().getComponent<th::RectBox>()->setAnchoredPosition({0, kTipButtonY});
  auto& pause = dialog(world, canvas, "PausePanel");
  pause.addComponent<game::QV_PausePanelController>();
  manager.PausePanel = pause;
  auto& promotion = fullBox(world, pause, "Promotion").addComponent<th::Image>();
  promotion.sprite = std::string(kPromoSprite);
  // The picture covers the whole panel, so it must not take raycasts, or it could catch presses
  // meant for the button.
  promotion.raycastTarget = false;
  manager.promoImage = std::string(kPromoSprite);
  button(world, pause, "PauseButton", "继续游戏", 0);
}

}  // namespace

void buildStartScene(th::World& world) {
  // Stays open until the function returns, so fields assigned after addComponent, such as
  // _backGroundMusic, are set before the batch closes.
  th::World::CreationBatch batch(world);
  auto& adManager = world.createObject(std::string(game::QVADManager::kObjectName));
  adManager.addComponent<game::QVADManager>();
  adManager.addComponent<game::ShowADManager>();
  auto& receiver = world.createObject(std::string(kReceiverName));
  receiver.addComponent<game::ClientIdeMessage>();
  addOperatePanels(world, receiver);
  buildPublisherCanvas(world);
  auto& bgm = world.createObject(std::string(kBgmName));
  // Added ahead of the music manager on the same object; the manager is given only the clip's
  // name, not this source.
  bgm.addComponent<th::AudioSource>();
  bgm.addComponent<game::QV_BgmManager>()._backGroundMusic = std::string(kMusicClip);
  buildPausePanelManager(world);
  buildConsentCanvas(world);
  // The shell speaks the device's language where the world carries the story's texts (the game's).
  if (world.findSystem<game::LangTable>())
    world.createObject(std::string(kLanguageManagerName)).addComponent<game::LanguageManager>();
  world.createObject(std::string(kBackKeyName)).addComponent<game::BackKey>();
}

}  // namespace content
