/*
 * Checks what the advertising and publisher calls send to the host platform, which a test host
 * records as method names with string arguments. AdShow placements go through the receiver object,
 * and answers come back through reply() as if the host had sent them. QVADManager calls the host
 * directly and turns a missing method into a log line. Host calls are compared as whole ordered
 * lists, so tests clear the record after any setup that sends something itself.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "game/publisher/AdShow.h"
#include "game/publisher/QVADManager.h"
#include "engine/platform/Platform.h"
#include "game/story/GetLang.h"
#include "game/story/LangTable.h"
#include "game/story/LanguageManager.h"
#include "game/story/Story.h"
#include "game/story/typeWriter.h"
#include "tests/game/publisher/PublisherFixture.h"

namespace game::testing {
namespace {

using th::HostCall;

// gtest builds a new instance for each test, so world, host record and receiver do not carry over
// from one test to the next.
class AdShowTest : public PublisherFixture, public ::testing::Test {};

// The full list is compared, so an extra call fails as well. AdPause sends two calls in a fixed
// order, AdWin and AdLost use the Test form of the method, and placements without a code still
// pass one empty string.
TEST_F(AdShowTest, EveryPlacementSendsItsMethodAndCode) {
  struct Case {
    void (*placement)(th::World&);
    std::vector<HostCall> calls;
  };
  const Case cases[] = {
      {AdShow::AdCom, {{"ADShowNative", {"101"}}}},
      {AdShow::AdPause, {{"ADShowNative", {"101"}}, {"TestADInterstitial", {""}}}},
      {AdShow::AdLoad, {{"ADShowNative", {"102"}}}},
      {AdShow::AdLoadEnd, {{"ADShowNative", {"144"}}}},
      {AdShow::AdWin, {{"TestADShowNative", {"103"}}}},
      {AdShow::AdLost, {{"TestADShowNative", {"104"}}}},
      {AdShow::AdLevelChoose, {{"ADShowNative", {"105"}}}},
      {AdShow::AdHome, {{"ADShowNative", {"106"}}}},
      {AdShow::AdOther, {{"ADShowNative", {"107"}}}},
      {AdShow::AdInGame, {{"ADShowNative", {"108"}}}},
      {AdShow::AdInGamePause, {{"ADShowNative", {"109"}}}},
      {AdShow::AdStartToGame, {{"ADShowNative", {"110"}}}},
      {AdShow::AdQuit, {{"ADShowQuit", {""}}}},
      {AdShow::AdLogout, {{"onLogout", {""}}}},
      {AdShow::AdYscl, {{"YinSiZhengCe", {""}}}},
      {AdShow::AdMore, {{"ADShowMoreExciting", {""}}}},
      {AdShow::AdSideBar, {{"onShowSideCardView", {""}}}},
      {AdShow::AdvibShort, {{"onVibrateShort", {""}}}},
  };
  for (const Case& c : cases) {
    host().clearCalls();
    c.placement(*tw);
    EXPECT_EQ(host().calls(), c.calls) << c.calls.front().method << " " << c.calls.front().args[0];
  }
}

// With no language manager the second text is used. With one, a Chinese device gets the first text
// and a German device falls back to the English one.
TEST_F(AdShowTest, AlertAndFanYiFollowTheLanguageTheManagerChose) {
  EXPECT_EQ(AdShow::AdFanYi(*tw, "中文", "English"), "English") << "no language manager yet";
  struct Case {
    th::SystemLanguage device;
    const char* shown;
  };
  for (const Case c : {Case{th::SystemLanguage::ChineseSimplified, "中文"}, Case{th::SystemLanguage::German, "English"}}) {
    th::testing::TestWorld world;
    th::DeviceInfo device;
    device.language = c.device;
    // Each case needs its own world, with the device language in place before LanguageManager is
    // created and makes its choice.
    world->addSystem<th::Platform>(*world, device);
    game::addStorySystems(*world);
    world->createObject("LanguageManager").addComponent<LanguageManager>();
    world->createObject(kReceiverName).addComponent<ClientIdeMessage>();
    // Creating the receiver sends onReady, which would otherwise show up in the list compared
    // below.
    world.host().clearCalls();
    EXPECT_EQ(AdShow::AdFanYi(*world, "中文", "English"), c.shown);
    AdShow::AdAlert(*world, "中文", "English");
    EXPECT_EQ(world.host().calls(), (std::vector<HostCall>{{"ADShowAlert", {c.shown}}}));
  }
}

// Quitting takes two steps: the call only asks for the channel settings, and the reply decides.
// With showExit false the host's quit is called; with true the caller's action runs instead, and
// without an action nothing happens.
TEST_F(AdShowTest, QuitFromFollowsTheChannelsExitSetting) {
  AdShow::AdQuitFrom(*tw);
  EXPECT_EQ(host().calls(), (std::vector<HostCall>{{"onChannelInfo", {""}}}));
  reply("callChannel", R"({"showExit":false})");
  EXPECT_EQ(host().callsTo("ADShowQuit").size(), 1u);

  host().clearCalls();
  AdShow::AdQuitFrom(*tw);
  reply("callChannel", R"({"showExit":true})");
  EXPECT_EQ(host().calls(), (std::vector<HostCall>{{"onChannelInfo", {""}}})) << "no action, no quit";

  int confirmations = 0;
  AdShow::AdQuitFrom(*tw, [&] { ++confirmations; });
  reply("callChannel", R"({"showExit":true})");
  EXPECT_EQ(confirmations, 1);
  EXPECT_EQ(host().count("ADShowQuit"), 0);
}

// Builds a moment in March 2024 in the local time zone; tm counts years from 1900 and months from
// 0, so 2 is March. With tm_isdst at -1, mktime works out daylight saving itself and the hour
// stays as given.
std::chrono::system_clock::time_point localTime(int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// Dates are compared, not elapsed hours. Two minutes across midnight count as 1, almost 24 hours
// within one day as 0, and going back from the 12th at 8:00 to the 9th at 20:00 gives -3 although
// only 60 hours lie between.
TEST_F(AdShowTest, DayDiffCountsCalendarDays) {
  EXPECT_EQ(AdShow::AdDayDiff(*tw, localTime(9, 23, 59), localTime(10, 0, 1)), 1);
  EXPECT_TRUE(tw->log().contains("2024-03-10-2024-03-09=1"));
  EXPECT_EQ(AdShow::AdDayDiff(*tw, localTime(9, 0, 1), localTime(9, 23, 59)), 0);
  EXPECT_EQ(AdShow::AdDayDiff(*tw, localTime(12, 8, 0), localTime(9, 20, 0)), -3);
}

// The log line names the parameters the host method would need, so each argument count has its own
// text. Nothing is thrown, unlike with ClientIdeSystem::Control, and the failed attempts leave no
// entry in the host's record.
TEST_F(AdShowTest, GuardedCallsLogTheMissingMethodForEachArgumentCount) {
  struct Case {
    void (*call)(th::World&);
    const char* log;
  };
  const Case cases[] = {
      {[](th::World& w) { QVADManager::ShowAD(w, "Policy"); }, "接口：Policy()没有实现"},
      {[](th::World& w) { QVADManager::ShowAD(w, "Policy", "Obj"); }, "接口：Policy(String GameObjectName)没有实现"},
      {[](th::World& w) { QVADManager::ShowAD(w, "Policy", "Obj", "m"); },
       "接口：Policy(String GameObjectName,String Method)没有实现"},
      {[](th::World& w) { QVADManager::ShowAD(w, "Policy", "Obj", "m", "v"); },
       "接口：Policy(String GameObjectName,String Method,String CallbackValue)没有实现"},
  };
  host().lackMethod("Policy");
  for (const Case& c : cases) {
    tw->log().clear();
    EXPECT_NO_THROW(c.call(*tw));
    EXPECT_EQ(tw->log().count(c.log), 1) << c.log;
  }
  EXPECT_TRUE(host().calls().empty());
}

// Arguments arrive unchanged and in order, and calls without arguments pass an empty list, not an
// empty string. ShowOV makes two host calls, one after the other.
TEST_F(AdShowTest, GuardedCallsReachTheHostWithTheirStrings) {
  QVADManager::ShowVideo(*tw, "Obj", "onVideo", "coins");
  QVADManager::ShowTestTable(*tw);
  QVADManager::ShowOV(*tw);
  QVADManager::VantaExit(*tw);
  EXPECT_EQ(host().calls(), (std::vector<HostCall>{{"ShowVideo", {"Obj", "onVideo", "coins"}},
                                                   {"ShowTestChaPing", {}},
                                                   {"ShowOPPO", {}},
                                                   {"ShowVIVO", {}},
                                                   {"VantaExit", {}}}));
}

TEST_F(AdShowTest, TheFirstFacadeStaysAndALaterOneRemovesItsObject) {
  auto& first = tw->createObject("QV_ADManager").addComponent<QVADManager>();
  auto& second = tw->createObject("QV_ADManager").addComponent<QVADManager>();
  EXPECT_EQ(QVADManager::_instance(*tw), &first);
  // The later object is destroyed while its component is being added, so alive() is already false
  // without a frame in between.
  EXPECT_FALSE(second.gameObject().alive());
  EXPECT_TRUE(first.gameObject().alive());
}

// The placement belongs to the start of a line, not to its characters or its end. Two lines are
// started, the second while the first is still being typed, and exactly two calls must result.
TEST_F(AdShowTest, EveryDialogueLineStartSendsTheCommonPlacementOnceBeforeTyping) {
  game::addStorySystems(*tw);
  LangTable::of(*tw).setSource(
      LangTable::textSource("<lang><English><s name=\"a\">First.</s><s name=\"b\">Second.</s></English></lang>"),
      "lines.xml");
  tw->createObject("QV_ADManager").addComponent<QVADManager>();
  tw->createObject("QV_ADManager").addComponent<QVADManager>();  // a later duplicate forwards nothing
  th::GameObject* info = nullptr;
  {
    th::World::CreationBatch batch(*tw);
    info = &tw->createObject("InfoText");
    info->addComponent<th::Text>();
    info->addComponent<GetLang>();
    info->addComponent<typeWriter>();
  }
  tw.frames(1);
  // Removes what the setup and first frame sent, so only calls caused by dialogue lines are
  // compared.
  host().clearCalls();
  const std::vector<HostCall> oneLine{{"ADShowNative", {"101"}}};

  info->sendMessage("LangThis", std::string("a"));
  EXPECT_EQ(host().calls(), oneLine) << "sent as the line starts, before any character";
  EXPECT_TRUE(info->getComponent<th::Text>()->text.empty());
  tw.frames(3);
  info->sendMessage("LangThis", std::string("b"));  // cuts the first line short
  // Long enough for the second line to finish typing, so a call sent per character or at the end
  // would be counted too.
  tw.gameSeconds(8);
  EXPECT_EQ(host().callsTo("ADShowNative"), (std::vector<HostCall>{oneLine[0], oneLine[0]}));
}

}  // namespace
}  // namespace game::testing
