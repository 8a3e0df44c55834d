#include <string>

#include "content/ui/ShellTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "game/publisher/services/ADCanvasInfo.h"

namespace content::ui {

namespace {
// Over the stage's and the menu's own screens, under the publisher's canvas.
constexpr int kNativeSortingOrder = 30000;
constexpr th::Vector2 kCard{600, 440};
constexpr th::Vector2 kPicture{560, 250}, kPictureAt{0, 40};
constexpr th::Vector2 kSmallPicture{200, 200}, kSmallAt{-160, 40};
constexpr th::Vector2 kThreeSlot{176, 132};
constexpr int kThreeSlots = 3;
constexpr th::Vector2 kTitleAt{0, 188}, kTitleSize{520, 40};
constexpr th::Vector2 kSourceAt{-110, -150}, kSourceSize{320, 32};
constexpr th::Vector2 kActionAt{180, -150}, kActionSize{200, 60};
constexpr th::Vector2 kCloseAt{270, 190}, kCloseSize{48, 48};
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

void buildNativeAdView(th::World& world) {
  th::GameObject& root = world.createObject("ADCanvasInfo");
  root.addComponent<th::RectBox>();
  root.addComponent<th::Canvas>().setSortingOrder(kNativeSortingOrder);
  // The view fits its canvas to the screen's orientation on its first frame.
  root.addComponent<th::CanvasScaler>();
  auto& view = root.addComponent<game::ADCanvasInfo>();
  const th::Ref<game::ADCanvasInfo> handle(view);

  th::GameObject& ad = stretch(world, root, "NativeAd");
  image(ad, "", kBackdrop);
  view.NativeAd = ad;
  th::GameObject& card = dialogBox(world, ad, "Card", kCard);
  th::Button& cardPress = card.addComponent<th::Button>();
  cardPress.onClick.addListener([handle] {
    if (handle) handle->clickNativeBtn();
  });

  view.AdImage = pictureGroup(world, card, "AdImageGroup", kPictureAt, kPicture, view.AdImageGroup);
  view.Advideo = pictureGroup(world, card, "AdVideoGroup", kPictureAt, kPicture, view.AdVideoGroup);
  view.AdSmallImage = pictureGroup(world, card, "AdSmallGroup", kSmallAt, kSmallPicture, view.AdSmallGroup);
  view.AdThreeGroupImage = pictureGroup(world, card, "AdThreeGroup", kPictureAt, kPicture, view.AdThreeGroup);
  for (int i = 0; i < kThreeSlots; ++i) {
    const float x = (static_cast<float>(i) - 1) * (kThreeSlot.x + 8);
    th::GameObject& slot = box(world, *view.AdThreeGroup, "Slot" + std::to_string(i), {x, 0}, kThreeSlot);
    image(slot, "", kSlotColour).raycastTarget = false;
    view.AdThreeImages.emplace_back(box(world, slot, "Image", {}, kThreeSlot).addComponent<th::RawImage>());
  }

  th::GameObject& texts = box(world, card, "AdTextGroup", {0, 0}, kCard);
  view.AdTextGroup = texts;
  texts.addComponent<th::Button>().onClick.addListener([handle] {
    if (handle) handle->clickNativeTextGroup();
  });
  view.AdTitle = label(world, texts, "AdTitle", "", kTitleAt, kTitleSize, kBodyFont);
  view.AdTitle->color = kTitleColour;
  view.AdSourceText = label(world, texts, "AdSourceText", "", kSourceAt, kSourceSize, kSmallFont);
  view.AdSourceText->color = kMuted;

  th::Button& action = button(world, card, "AdBtn", "", kActionAt, kActionSize, "ButtonGreen");
  view.AdBtn = th::Ref<th::GameObject>(action.gameObject());
  view.AdBtnText = label(world, action.gameObject(), "AdBtnText", "", {}, kActionSize);
  action.onClick.addListener([handle] {
    if (handle) handle->onNativeDownload();
  });

  // The host places and sizes the close area from the card's top-left corner; seen only in its test mode.
  th::GameObject& closeArea = box(world, card, "AdCloseBtn", {}, kCloseSize);
  auto* closeRect = closeArea.getComponent<th::RectBox>();
  closeRect->setAnchors({0, 1}, {0, 1});
  view.AdCloseBtn = th::Ref<th::RectBox>(*closeRect);
  view.AdCloseIcon = image(closeArea, "");
  closeArea.addComponent<th::Button>().onClick.addListener([handle] {
    if (handle) handle->clickNativeCloseBg();
  });
  button(world, card, "AdCloseIcon", "X", kCloseAt, kCloseSize, "ButtonRed").onClick.addListener([handle] {
    if (handle) handle->onNativeClose();
  });
  ad.setActive(false);
}

}  // namespace content::ui
