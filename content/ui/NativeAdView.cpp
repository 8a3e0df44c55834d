#include <string>

#include "content/ui/ShellTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "game/publisher/services/ADCanvasInfo.h"

namespace content::ui {

namespace {
// Over the stage's and the menu's own screens, under the publisher's canvas.
constexpr int kNativeSortingOrder = 30000;
/// Where a card's parts sit, in the view's canvas units (its height is always 576).
struct CardLayout {
  th::Vector2 card, picture, pictureAt, smallPicture, smallAt, threeSlot, titleAt, titleSize, sourceAt, sourceSize,
      actionAt, actionSize, closeAt, closeSize;
};
// Over the menu: a card in the middle of a dimmed screen.
constexpr CardLayout kCentreCard{{600, 440}, {560, 250},   {0, 40},   {200, 200},  {-160, 40}, {176, 132}, {0, 188},
                                 {520, 40},  {-110, -150}, {320, 32}, {180, -150}, {200, 60},  {270, 190}, {48, 48}};
// Over a stage: a small card at the left, between the goal box and the steering buttons, clear of
// every control, the stage seen and driven around it.
constexpr CardLayout kStageCard{{340, 150}, {110, 80},  {-105, 18}, {80, 80},  {-105, 18}, {34, 80},  {30, 36},
                                {190, 68},  {-70, -48}, {160, 28},  {95, -45}, {130, 44},  {150, 55}, {36, 36}};
constexpr int kThreeSlots = 3;
// The stage card's centre: this far from the screen's left edge and below its middle.
constexpr float kStageCardMargin = 16, kStageCardBelowMiddle = 40;
const th::Color kSlotColour{0.1f, 0.12f, 0.11f, 1};

/// A picture group of `size` at `at` with its image, hidden until an ad fills it.
th::Ref<th::RawImage> pictureGroup(th::World& world, th::GameObject& card, const char* name, th::Vector2 at,
                                   th::Vector2 size, th::Ref<th::GameObject>& group) {
  th::GameObject& g = box(world, card, name, at, size);
  group = g;
  th::GameObject& picture = box(world, g, "Image", {}, size);
  auto& raw = picture.addComponent<th::RawImage>();
  raw.color = th::Color::white();
  g.setActive(false);
  return th::Ref<th::RawImage>(raw);
}
}  // namespace

void buildNativeAdView(th::World& world, NativeAdPlace place) {
  const CardLayout& at = place == NativeAdPlace::OverStage ? kStageCard : kCentreCard;
  th::GameObject& root = world.createObject("ADCanvasInfo");
  root.addComponent<th::RectBox>();
  root.addComponent<th::Canvas>().setSortingOrder(kNativeSortingOrder);
  // The view fits its canvas to the screen's orientation on its first frame.
  root.addComponent<th::CanvasScaler>();
  auto& view = root.addComponent<game::ADCanvasInfo>();
  const th::Ref<game::ADCanvasInfo> handle(view);

  th::GameObject& ad = stretch(world, root, "NativeAd");
  view.NativeAd = ad;
  th::GameObject* holder = &ad;
  if (place == NativeAdPlace::OverStage) {
    th::GameObject& form = stretch(world, ad, "Form");
    form.addComponent<th::SafeAreaBox>();
    holder = &box(world, form, "CardSpot", {kStageCardMargin + at.card.x / 2, -kStageCardBelowMiddle}, at.card);
    auto* spot = holder->getComponent<th::RectBox>();
    spot->setAnchors({0, 0.5f}, {0, 0.5f});
  } else {
    image(ad, "", kBackdrop);
  }
  th::GameObject& card = dialogBox(world, *holder, "Card", at.card);
  th::Button& cardPress = card.addComponent<th::Button>();
  cardPress.onClick.addListener([handle] {
    if (handle) handle->clickNativeBtn();
  });

  view.AdImage = pictureGroup(world, card, "AdImageGroup", at.pictureAt, at.picture, view.AdImageGroup);
  view.Advideo = pictureGroup(world, card, "AdVideoGroup", at.pictureAt, at.picture, view.AdVideoGroup);
  view.AdSmallImage = pictureGroup(world, card, "AdSmallGroup", at.smallAt, at.smallPicture, view.AdSmallGroup);
  view.AdThreeGroupImage = pictureGroup(world, card, "AdThreeGroup", at.pictureAt, at.picture, view.AdThreeGroup);
  for (int i = 0; i < kThreeSlots; ++i) {
    const float x = (static_cast<float>(i) - 1) * (at.threeSlot.x + 8);
    th::GameObject& slot = box(world, *view.AdThreeGroup, "Slot" + std::to_string(i), {x, 0}, at.threeSlot);
    image(slot, "", kSlotColour).raycastTarget = false;
    view.AdThreeImages.emplace_back(box(world, slot, "Image", {}, at.threeSlot).addComponent<th::RawImage>());
  }

  th::GameObject& texts = box(world, card, "AdTextGroup", {0, 0}, at.card);
  view.AdTextGroup = texts;
  texts.addComponent<th::Button>().onClick.addListener([handle] {
    if (handle) handle->clickNativeTextGroup();
  });
  view.AdTitle = label(world, texts, "AdTitle", "", at.titleAt, at.titleSize, kBodyFont);
  view.AdTitle->color = kTitleColour;
  view.AdSourceText = label(world, texts, "AdSourceText", "", at.sourceAt, at.sourceSize, kSmallFont);
  view.AdSourceText->color = kMuted;

  th::Button& action = button(world, card, "AdBtn", "", at.actionAt, at.actionSize, "ButtonGreen");
  view.AdBtn = th::Ref<th::GameObject>(action.gameObject());
  view.AdBtnText = label(world, action.gameObject(), "AdBtnText", "", {}, at.actionSize);
  action.onClick.addListener([handle] {
    if (handle) handle->onNativeDownload();
  });

  // The host places and sizes the close area from the card's top-left corner; seen only in its test mode.
  th::GameObject& closeArea = box(world, card, "AdCloseBtn", {}, at.closeSize);
  auto* closeRect = closeArea.getComponent<th::RectBox>();
  closeRect->setAnchors({0, 1}, {0, 1});
  view.AdCloseBtn = th::Ref<th::RectBox>(*closeRect);
  view.AdCloseIcon = image(closeArea, "");
  closeArea.addComponent<th::Button>().onClick.addListener([handle] {
    if (handle) handle->clickNativeCloseBg();
  });
  button(world, card, "AdCloseIcon", "X", at.closeAt, at.closeSize, "ButtonRed").onClick.addListener([handle] {
    if (handle) handle->onNativeClose();
  });
  ad.setActive(false);
}

}  // namespace content::ui
