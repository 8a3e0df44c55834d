/*
 * Runs two pausing mini-games that end in a rewarded video and a random prize: tapping a bag
 * against a draining bar, and catching bags that rain down. Both draw their target number of taps
 * in Init(), count towards it, then request the video and close; luckybag::GetReward() pays once
 * the video was watched. Showing a panel sets the time scale to 0 and hiding it sets 1 again, so
 * waits and tweens here run on real time. RainAnime spawns the bags and reports catches to
 * whichever FDYPanel is registered at that moment.
 */
#include "game/shell/LuckyBagPanels.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/RewardedVideo.h"
#include "game/shell/BKMusic.h"
#include "game/shell/ClickSound.h"
#include "game/shell/MainPanel.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
constexpr float kGrowSeconds = 0.3f;
constexpr float kGrowDelay = 0.1f;
constexpr float kSwingDegrees = 20.0f;
constexpr float kSwingSeconds = 0.3f;
constexpr double kCountdownStep = 1.0;
constexpr const char* kVideoLog = "请求视频，需要制定类型 JOperate.LBR或JOperate.RP";

struct Variant {
  const char* promptCh;
  const char* promptEn;
  const char* buttonCh;
  const char* buttonEn;
};
constexpr std::array<Variant, FDPanel::kVariants> kVariantTexts{{
    {"连续点击助力打开福袋!", "Quick click to help open the lucky bag!", "打开福袋", "OPEN"},
    {"连续点击助力打开礼盒!", "Quickly click to help open the treasure chest!", "打开礼盒", "OPEN"},
    {"连续点击给气球充气领取道具!", "Quickly inflate the balloon to get items!", "充 气", "OPEN"},
    {"连续点击摇一摇抽取神秘道具!", "Quickly click to get items!", "摇一摇", "OPEN"},
}};

void destroyTagged(th::World& world, std::string_view tag) {
  for (th::GameObject* object : world.findAllWithTag(tag)) world.destroy(*object);
}
}  // namespace

namespace luckybag {

void GetReward(th::World& world) {
  // The upper bound is exclusive, so indexes 0 to 5 can come up; index 3, for example, pays {2,
  // 2}.
  const Prize prize = kPrizes[static_cast<size_t>(world.random().range(0, kDrawnPrizes))];
  grantPrize(world, prize);
  th::World* w = &world;
  showReward(world, prize.type, prize.count, [w] { refreshMainPanel(*w); });
}

void growAndSwing(th::World& world, th::GameObject& bag) {
  bag.setActive(true);
  const auto& children = bag.transform().children();
  if (children.empty()) return;
  th::Transform& shown = *children.front();
  auto& tweens = world.system<th::TweenSystem>();
  // Set before the sequence is built, or the bag would stand at its old size during the start
  // delay.
  shown.setLocalScale({0, 0, 0});
  tweens.sequence()
      .append(tweens.scale(shown, 1.0f, kGrowSeconds).setEase(th::Ease::InOutBack))
      .setDelay(kGrowDelay)
      .setUpdate(th::UpdateMode::Unscaled)
      .onComplete([&world, ref = th::Ref<th::GameObject>(shown.gameObject())] {
        // The bag may have been destroyed while it grew. The swing starts only here because it
        // loops without end and would otherwise turn the bag during its entrance.
        if (!ref) return;
        world.system<th::TweenSystem>()
            .rotateLocal(ref->transform(), {0, 0, kSwingDegrees}, kSwingSeconds)
            .setLoops(-1, th::LoopType::Yoyo)
            .setUpdate(th::UpdateMode::Unscaled);
      });
}

// The button handle is taken by value because the coroutine goes on after the call returns; the
// world is held by reference and must outlive the wait.
th::Sequence closeButtonLater(th::World& world, th::Ref<th::Button> closeBtn, float fadeTime) {
  if (!closeBtn) co_return;
  closeBtn->transform().setLocalScale({0, 0, 0});
  co_await th::waitRealSeconds(kCloseDelay);
  // The panel can be closed and its button destroyed during the wait, so the handle is tested
  // again.
  if (!closeBtn) co_return;
  world.system<th::TweenSystem>()
      .scale(closeBtn->transform(), 1.0f, fadeTime)
      .setEase(th::Ease::OutBounce)
      .setUpdate(th::UpdateMode::Unscaled);
}

}  // namespace luckybag

void FDPanel::ShowPanel() {
  BasePanel::ShowPanel();
  for (const auto& variant : FdTypeObj)
    if (variant) variant->setActive(false);
  fdIndex = random().range(0, kVariants);
  // A scene may carry fewer bag objects than there are variants; the texts below are still set
  // then.
  if (fdIndex < static_cast<int>(FdTypeObj.size()) && FdTypeObj[static_cast<size_t>(fdIndex)])
    luckybag::growAndSwing(world(), *FdTypeObj[static_cast<size_t>(fdIndex)]);
  const Variant& texts = kVariantTexts[static_cast<size_t>(fdIndex)];
  if (fdContext) fdContext->text = AdShow::AdFanYi(world(), texts.promptCh, texts.promptEn);
  if (fdBtnText) fdBtnText->text = AdShow::AdFanYi(world(), texts.buttonCh, texts.buttonEn);
  world().time().timeScale = 0;
}

void FDPanel::Init() {
  // The upper bound is exclusive, so the + 1 makes 7 taps possible.
  btnMax = random().range(luckybag::kMinTaps, luckybag::kMaxTaps + 1);
  th::World* w = &world();
  const th::Ref<FDPanel> self(this);
  onClick(closeBtn, *w, [w] { hidePanel<FDPanel>(*w); });
  // Wired directly instead of through onClick(), since onBtn() plays its own tap sound.
  if (openBtn)
    openBtn->onClick.addListener([self] {
      if (self) self->onBtn();
    });
  startSequence(luckybag::closeButtonLater(world(), closeBtn, fadeTime));
  startSequence(decay());
}

th::Sequence FDPanel::decay() {
  for (;;) {
    co_await th::waitRealSeconds(kDecayStep);
    if (btnNum < static_cast<float>(btnMax)) {
      // Ten steps a second take off one tap. With a target of 3 and a tap every half second, the
      // bar reads about 1, 1.5, 2, 2.5, 3 and fills on the fifth tap; at one tap a second it drops
      // back to about 0 each time.
      btnNum = std::max(0.0f, btnNum - kDecay);
      showBar();
    }
  }
}

void FDPanel::showBar() {
  if (fdSlider) fdSlider->setValue(btnMax > 0 ? btnNum / static_cast<float>(btnMax) : 0.0f);
}

void FDPanel::onBtn() {
  btnNum += 1;
  AdShow::AdvibShort(world());
  playSound(world(), BKMusic::kFDBtnSound);
  showBar();
  if (btnNum < static_cast<float>(btnMax)) return;
  // Decay leaves fractions, so the last tap can overshoot: 2.4 + 1 against a target of 3 is a
  // ratio above 1. The bar is set to exactly full instead.
  if (fdSlider) fdSlider->setValue(1);
  // Cleared before the request, so a further tap starts a new count rather than asking for a
  // second video.
  btnNum = 0;
  log().info(kVideoLog);
  th::World* w = &world();
  // The callback captures the world and not the panel, because the panel is hidden right after the
  // request.
  requestRewardedVideo(*w, reward::kRandomProps, CallForm::Live, [w](bool watched) {
    if (!watched) return;
    w->log().info("获得道具");
    // Time runs and the panel is closed before the prize notice appears, even if the answer
    // arrives before the hidePanel call below.
    w->time().timeScale = 1;
    hidePanel<FDPanel>(*w);
    luckybag::GetReward(*w);
  });
  hidePanel<FDPanel>(*w);
}

void FDPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  destroyTagged(world(), kSceneTag);
  world().time().timeScale = 1;
}

// Two sequences run side by side and share `time`: countdown() lowers it and rain() stops once it
// reaches 0. They start when this component is enabled, not when the panel opens.
void RainAnime::onEnable() {
  startSequence(rain());
  startSequence(countdown());
}

th::Sequence RainAnime::rain() {
  while (time > 0) {
    makeBag();
    // At 0.4 s a bag, 20 s of rain makes about 50 bags.
    co_await th::waitRealSeconds(createSpeed);
  }
}

void RainAnime::makeBag() {
  auto& points = DownType ? italicPostions : downPostions;
  if (points.empty()) return;
  // Spawn points are used in turn, starting over after the last one.
  if (index >= static_cast<int>(points.size())) index = 0;
  const th::Ref<th::GameObject> point = points[static_cast<size_t>(index++)];
  th::Transform* root = UIManager::instance(world()).canvasTrans();
  if (!point || !root) return;
  th::GameObject* bag = world().system<th::Templates>().instantiate(th::Template(std::string(kBagTemplate)), root, false);
  if (!bag) return;
  const float size = random().range(kMinSize, kMaxSize);
  bag->transform().setLocalScale({size, size, 1});
  const th::Vector3 start = point->transform().position();
  bag->transform().setPosition(start);
  DownLine = start + th::Vector3{-DidLine, -DidLine, 0};
  // A bag starting at (300, 900) with a fall of 1400 slants to (-1100, -500), or drops straight to
  // (300, -500) when DownType is off.
  const th::Vector3 target = DownType ? DownLine : th::Vector3{start.x, DownLine.y, start.z};
  const th::Ref<th::GameObject> handle(bag);
  // Remembered so that destroyBags() can remove bags still in the air.
  buttons.push_back(handle);
  th::World* w = &world();
  if (auto* button = bag->getComponent<th::Button>())
    button->onClick.addListener([w, handle] {
      if (auto* panel = getPanel<FDYPanel>(*w)) panel->OnBtnClick();
      // The catch that reaches the target makes OnBtnClick() destroy the bags in the list, this
      // one included, so the handle is tested afterwards.
      if (handle) w->destroy(*handle);
    });
  // The drawn value is a duration: 1 s is the fastest fall and 4 s the slowest.
  world()
      .system<th::TweenSystem>()
      .move(bag->transform(), target, random().range(minDownSpeed, maxDownSpeed))
      .setEase(th::Ease::Linear)
      .setUpdate(th::UpdateMode::Unscaled)
      .onComplete([w, handle] {
        // A caught bag is gone before its fall would have ended.
        if (handle) w->destroy(*handle);
      });
}

th::Sequence RainAnime::countdown() {
  while (time > 0) {
    co_await th::waitRealSeconds(kCountdownStep);
    const int from = time;
    --time;
    if (timeText) {
      const th::Ref<th::Text> label = timeText;
      world()
          .system<th::TweenSystem>()
          .value(static_cast<float>(from), static_cast<float>(time), static_cast<float>(kCountdownStep),
                 [label](float v) {
                   // The cast cuts the fraction off, so while the value runs from 20 to 19 the
                   // label turns to 19 almost at once.
                   if (label) label->text = std::to_string(static_cast<int>(v));
                 })
          .setUpdate(th::UpdateMode::Unscaled)
          .setLink(*timeText);
    }
  }
  log().info("红包雨结束");
  // Running out of time closes the panel without a video or a prize.
  hidePanel<FDYPanel>(world());
  destroyBags();
}

void RainAnime::destroyBags() {
  // Caught and landed bags stay in the list as empty handles, hence the test.
  for (const auto& bag : buttons)
    if (bag) world().destroy(*bag);
  buttons.clear();
}

void FDYPanel::ShowPanel() {
  BasePanel::ShowPanel();
  if (fdItem) luckybag::growAndSwing(world(), *fdItem);
  world().time().timeScale = 0;
}

void FDYPanel::showCaught() {
  if (caughtText) caughtText->text = std::to_string(btnNum) + " / " + std::to_string(btnMax);
}

void FDYPanel::Init() {
  btnMax = random().range(luckybag::kMinTaps, luckybag::kMaxTaps + 1);
  showCaught();
  th::World* w = &world();
  const th::Ref<FDYPanel> self(this);
  onClick(closeBtn, *w, [w] { hidePanel<FDYPanel>(*w); });
  // Swaps the opening page for the rain page.
  onClick(openBtn, *w, [self] {
    if (self && self->OpenForm) self->OpenForm->setActive(false);
    if (self && self->FDYForm) self->FDYForm->setActive(true);
  });
  startSequence(luckybag::closeButtonLater(world(), closeBtn, fadeTime));
}

void FDYPanel::OnBtnClick() {
  ++btnNum;
  AdShow::AdvibShort(world());
  playSound(world(), BKMusic::kFDBtnSound);
  log().info("福袋雨:" + std::to_string(btnNum));
  // Shown before the reset below, so the last catch still reads as "5 / 5".
  showCaught();
  if (btnNum < btnMax) return;
  btnNum = 0;
  log().info(kVideoLog);
  th::World* w = &world();
  requestRewardedVideo(*w, reward::kLuckyBagRain, CallForm::Live, [w](bool watched) {
    if (!watched) return;
    w->log().info("获得道具");
    luckybag::GetReward(*w);
  });
  // The bags hang under the shared canvas root, not under this panel, so they are removed
  // explicitly.
  if (rainAnime) rainAnime->destroyBags();
  hidePanel<FDYPanel>(*w);
}

void FDYPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  destroyTagged(world(), kSceneTag);
  world().time().timeScale = 1;
}

}  // namespace game
