/*
 * Runs a seven-day sign-in calendar whose day is counted from the date of the first sign-in.
 * rebuild reads the store, works out today's index in diffDay and sets which of three children
 * each cell shows. Sign and BuSign mark a record, pay through GetReward, save with storeRecords
 * and then rebuild. Saving must come before rebuilding, since rebuild overwrites checkInRecords
 * from the store.
 */
#include "game/shell/SignPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Selectable.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/LocalTime.h"
#include "game/publisher/RewardedVideo.h"
#include "game/shell/BKMusic.h"
#include "game/shell/ClickSound.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/MainPanel.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
constexpr std::string_view kMidnight = " 00:00:00";

void showChild(th::GameObject& cell, size_t index, bool show) {
  const auto& children = cell.transform().children();
  if (index < children.size()) children[index]->gameObject().setActive(show);
}

th::Button* childButton(th::GameObject& cell, size_t index) {
  const auto& children = cell.transform().children();
  return index < children.size() ? children[index]->gameObject().getComponent<th::Button>() : nullptr;
}
}  // namespace

void SignPanel::Init() {
  bind();
  rebuild();
}

void SignPanel::bind() {
  // Without this guard a second Init would add the listeners again, and one press would sign or
  // request a video twice.
  if (bound_) return;
  bound_ = true;
  const th::Ref<SignPanel> self(this);
  th::World* w = &world();
  onClick(closeBtn, *w, [w] { hidePanel<SignPanel>(*w); });
  for (size_t j = 0; j < checkInButtons.size(); ++j) {
    if (!checkInButtons[j]) continue;
    // Cells are numbered from 1, while records and rewards are indexed from 0; Sign and BuSign
    // subtract the 1 again.
    const int id = static_cast<int>(j) + 1;
    if (auto* today = childButton(*checkInButtons[j], kTodayChild))
      today->onClick.addListener([self, id] {
        if (self) self->Sign(id);
      });
    if (auto* missed = childButton(*checkInButtons[j], kMarkedChild))
      missed->onClick.addListener([self, id] {
        if (self) self->BuSign(id);
      });
  }
}

void SignPanel::rebuild() {
  auto& prefs = world().system<th::Prefs>();
  const int count = prefs.getInt(keys::kCheckDayCount);
  if (count + signId == kDays) {
    for (int i = 0; i < kDays; ++i) prefs.setInt(keys::numbered(keys::kCheckInRecord, i), kMarked);
    prefs.save();
  }
  // Before the first sign-in there is no start date to read, so diffDay keeps its value, initially
  // 0, and the first cell is today's.
  if (count > 0) {
    const std::string first = prefs.getString(keys::kCheckDay);
    const auto firstDay = parseLocalDateTime(first + std::string(kMidnight));
    if (!firstDay) log().error("SignPanel: unreadable \"checkDay\" \"" + first + "\"; counting from today");
    const WallClock now = time().now();
    // An unreadable date counts as now. The cap keeps late days just past the last index: with
    // rewardDay 7, a difference of 12 gives 7, so no cell is today's.
    diffDay = std::min(rewardDay, AdShow::AdDayDiff(world(), firstDay.value_or(now), now));
  }
  for (int i = 0; i < kDays; ++i) {
    int state = prefs.getInt(keys::numbered(keys::kCheckInRecord, i));
    // Days still to come read as marked unless signed. With diffDay 2, indexes 3 to 6 are
    // affected.
    if (i > diffDay && state != kSigned) state = kMarked;
    checkInRecords[static_cast<size_t>(i)] = state;
  }
  for (size_t j = 0; j < checkInButtons.size() && j < checkInRecords.size(); ++j) {
    th::GameObject* cell = checkInButtons[j].get();
    if (!cell) continue;
    const bool today = static_cast<int>(j) == diffDay;
    switch (checkInRecords[j]) {
      case kOpen:
        // An open day other than today leaves its children as they already are.
        if (!today) break;
        showChild(*cell, kMarkedChild, false);
        showChild(*cell, kTodayChild, true);
        showChild(*cell, kSignedChild, false);
        break;
      case kMarked:
        // One record value serves two cases: today's cell offers the ordinary sign-in, another
        // day's cell the make-up button.
        showChild(*cell, kMarkedChild, !today);
        showChild(*cell, kTodayChild, today);
        showChild(*cell, kSignedChild, false);
        break;
      case kSigned:
        showChild(*cell, kMarkedChild, false);
        showChild(*cell, kTodayChild, false);
        showChild(*cell, kSignedChild, true);
        break;
      default:
        break;
    }
  }
}

void SignPanel::storeRecords() {
  auto& prefs = world().system<th::Prefs>();
  for (int i = 0; i < kDays; ++i)
    prefs.setInt(keys::numbered(keys::kCheckInRecord, i), checkInRecords[static_cast<size_t>(i)]);
  prefs.save();
}

void SignPanel::Sign(int id) {
  // Keeps the pressed cell's index, which rebuild reads; the day signed and paid below comes from
  // diffDay instead.
  signId = id - 1;
  auto& prefs = world().system<th::Prefs>();
  const int count = prefs.getInt(keys::kCheckDayCount);
  // A zero difference after at least one sign-in means the first day has already been used.
  if (count > 0 && diffDay <= 0) {
    AdShow::AdAlert(world(), "今日已签到!", "Signed in!");
    return;
  }
  // Seven or more days after the first sign-in there is no cell for today.
  if (diffDay < 0 || diffDay >= kDays) return;
  int& today = checkInRecords[static_cast<size_t>(diffDay)];
  if (today == kSigned) {
    log().info("今日已签到");
  } else {
    today = kSigned;
    const auto open = std::count(checkInRecords.begin(), checkInRecords.end(), kOpen);
    log().info("今日签到成功，未签到天数为" + std::to_string(open));
    prefs.setInt(keys::kCheckDayCount, count + 1);
    // The start date is written on the first day alone; rewriting it later would restart the day
    // count. It must be stored before rebuild reads it.
    if (diffDay == 0) prefs.setString(keys::kCheckDay, formatDay(localDay(time().now())));
    GetReward(diffDay);
  }
  storeRecords();
  rebuild();
}

void SignPanel::BuSign(int id) {
  signId = id - 1;
  log().info("补签" + std::to_string(signId));
  const th::Ref<SignPanel> self(this);
  th::World* w = &world();
  // signId carries the chosen day across the video and is read when the result arrives, so its
  // range is checked there. A make-up leaves kCheckDayCount and the start date as they are.
  requestRewardedVideo(*w, reward::kSign, CallForm::Test, [self, w](bool watched) {
    if (!watched) {
      AdShow::AdAlert(*w, "观看完整视频才能补签成功!", "Only by watching the complete video can the endorsement be successful!");
      return;
    }
    if (!self || self->signId < 0 || self->signId >= kDays) return;
    self->checkInRecords[static_cast<size_t>(self->signId)] = kSigned;
    self->GetReward(self->signId);
    self->storeRecords();
    self->rebuild();
  });
}

void SignPanel::GetReward(int today) {
  // Index 3 pays 700, for example. The caller marks and saves the record; this method changes just
  // the balance and the display.
  const int coins = today >= 0 && today < kDays ? kRewards[static_cast<size_t>(today)] : kRewards[0];
  BrawnManager::instance(world()).AddCoins(coins);
  refreshMainPanel(world());
  AdShow::AdAlert(world(), "恭喜签到获得 " + std::to_string(coins) + " 金币奖励!",
                  "Congratulations on signing get " + std::to_string(coins) + " coin rewards!");
}

void SignPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom(world());
}

void SignPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome(world());
}

}  // namespace game
