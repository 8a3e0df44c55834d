/*
 * Checks how a SystemLanguage is found: from a locale string, from its exact name, and from the
 * process environment through probeDevice. The first two are tested as plain functions. The probe
 * tests run in a fixture that clears the language variables beforehand, so each starts from an
 * environment without a language and adds one variable at a time to show which one wins.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace th {
namespace {

struct LocaleCase {
  const char* locale;
  SystemLanguage language;
};

TEST(SystemLanguage, LocalesMapToTheLanguagesTheGameDistinguishes) {
  // Encoding and modifier suffixes do not matter, and either '_' or '-' separates the parts. For
  // Chinese the region or script picks the written form, and the script outranks the region:
  // zh-Hant-CN is Traditional although CN alone means Simplified. The C and POSIX locales count as
  // English, while an empty string is Unknown.
  const LocaleCase cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"de_DE.UTF-8", SystemLanguage::German},
      {"tr_TR", SystemLanguage::Turkish},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese},
      {"pt-PT", SystemLanguage::Portuguese},
      {"ru_RU.KOI8-R", SystemLanguage::Russian},
      {"fr_CA", SystemLanguage::French},
      {"it_IT@euro", SystemLanguage::Italian},
      {"es_MX", SystemLanguage::Spanish},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"ko_KR", SystemLanguage::Korean},
      {"ar_EG", SystemLanguage::Arabic},
      {"nb_NO", SystemLanguage::Norwegian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"zh", SystemLanguage::Chinese},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
      {"xx_YY", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(languageFromLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguage, NamesRoundTripExactly) {
  // Unknown is used as the upper bound, so this covers the whole enum only while Unknown stays
  // last and the values run from 0 without gaps.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    EXPECT_EQ(languageFromName(languageName(language)), language) << i;
  }
  EXPECT_EQ(languageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(languageFromName("german"), std::nullopt) << "names are exact";
  EXPECT_TRUE(isChinese(SystemLanguage::ChineseTraditional));
  EXPECT_FALSE(isChinese(SystemLanguage::Japanese));
}

// The probe reads the process environment; each test sets what it needs and restores it.
class DeviceProbeTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // The text is copied because the pointer from getenv may not outlive later changes to the
      // environment. An unset variable is kept as nullopt, distinct from one set to an empty
      // string, so that TearDown can unset it again.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    // saved_ runs parallel to kVariables, filled in the same order by SetUp.
    for (size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
      else unsetenv(kVariables[i]);
    }
  }

  static constexpr const char* kVariables[] = {"TH_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
  Log log;
};

TEST_F(DeviceProbeTest, LanguageComesFromTheOverrideThenTheLocale) {
  // The variables pile up: each step leaves the earlier ones set, so each new result shows that
  // its variable outranks those before it.
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(probeDevice(log).language, SystemLanguage::French);
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(probeDevice(log).language, SystemLanguage::Japanese) << "LC_ALL outranks LANG";
  setenv("TH_LANGUAGE", "German", 1);
  EXPECT_EQ(probeDevice(log).language, SystemLanguage::German);
  // The override takes a locale as well as a language name.
  setenv("TH_LANGUAGE", "zh_TW", 1);
  EXPECT_EQ(probeDevice(log).language, SystemLanguage::ChineseTraditional);
  // Both overrides were understood, so nothing was logged about them.
  EXPECT_EQ(log.count("TH_LANGUAGE"), 0);
}

TEST_F(DeviceProbeTest, BadOverrideIsLoggedAndTheLocaleUsed) {
  setenv("LANG", "tr_TR.UTF-8", 1);
  // Neither a language name nor a known locale, so the probe reports it and goes on to LANG.
  setenv("TH_LANGUAGE", "Klingon", 1);
  EXPECT_EQ(probeDevice(log).language, SystemLanguage::Turkish);
  EXPECT_TRUE(log.contains("TH_LANGUAGE=\"Klingon\""));
}

// SetUp has unset all four variables, so this is the probe's last resort.
TEST_F(DeviceProbeTest, NoLocaleAtAllIsEnglish) { EXPECT_EQ(probeDevice(log).language, SystemLanguage::English); }

TEST_F(DeviceProbeTest, MachineValuesAreRead) {
  const DeviceInfo info = probeDevice(log);
  EXPECT_GT(info.systemMemoryMB, 0);
  EXPECT_GE(info.processorCount, 1);
  // Zero is accepted here, unlike for system memory.
  EXPECT_GE(info.graphicsMemoryMB, 0);
}

}  // namespace
}  // namespace th
