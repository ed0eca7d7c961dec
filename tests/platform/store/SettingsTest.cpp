// Build settings: defaults, a full file, and refusal of bad values with the key named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/HostileFiles.h"
#include "platform/core/StaticState.h"
#include "platform/store/Settings.h"
#include "platform/store/Url.h"

namespace sg {
namespace {

// Settings are process-wide, so the reset on both sides of each test keeps a file loaded in one
// from showing up as the starting values of the next.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticState::resetAll(); }
  void TearDown() override {
    StaticState::resetAll();
    if (!file_.empty()) std::filesystem::remove(file_);
  }
  // The process id in the name keeps test programs that run side by side off each other's file. A
  // second call in the same test overwrites the first text, which is why one stored path is enough
  // for the clean-up. The stream is a temporary that closes at the end of its statement, so the
  // text is on disk before the path is handed back.
  std::filesystem::path write(const std::string& text) {
    file_ = std::filesystem::temp_directory_path() / ("sg-settings-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file_) << text;
    return file_;
  }

 private:
  std::filesystem::path file_;
};

TEST_F(SettingsTest, AFileSetsEveryValueAndAResetBringsTheDefaultsBack) {
  Settings::load(write(R"({"rewardedAdUnitId": "r-1", "interstitialAdUnitId": "i-1",
      "storePageUrl": "http://example.org/soulgate",
      "houseAds": {"initSeconds": 0, "loadSeconds": 2.5, "rewardedSeconds": 7, "interstitialSeconds": 4,
                   "failLoads": true, "neverCompleteLoads": true, "picture": "ui/intro_title"}})"));
  // Used only up to the reset below; after it the test asks get() again, so it does not depend on
  // what a reset does to this reference.
  const Settings& s = Settings::get();
  EXPECT_EQ(s.rewardedAdUnitId, "r-1");
  EXPECT_EQ(s.interstitialAdUnitId, "i-1");
  EXPECT_EQ(s.storePageUrl, "http://example.org/soulgate");
  // 2.5 has an exact binary form, so plain equality holds without a tolerance.
  EXPECT_EQ(s.houseAds.loadSeconds, 2.5);
  EXPECT_EQ(s.houseAds.rewardedSeconds, 7.0);
  EXPECT_EQ(s.houseAds.interstitialSeconds, 4.0);
  EXPECT_TRUE(s.houseAds.failLoads);
  EXPECT_TRUE(s.houseAds.neverCompleteLoads);
  EXPECT_EQ(s.houseAds.picture, "ui/intro_title");
  StaticState::resetAll();
  // Compared with a freshly made Settings instead of a literal, so a changed default does not
  // break the test.
  EXPECT_EQ(Settings::get().rewardedAdUnitId, Settings{}.rewardedAdUnitId);
  EXPECT_FALSE(Settings::get().houseAds.failLoads);
}

TEST_F(SettingsTest, TheShippedFileIsValid) {
  // Needs the build to define SOULGATE_SOURCE_DIR as the root of the source tree. A refused file
  // throws out of the test body, which gtest reports as a failure.
  Settings::load(std::filesystem::path(SOULGATE_SOURCE_DIR) / "assets/settings.json");
  EXPECT_TRUE(isWebAddress(Settings::get().storePageUrl));
}

TEST_F(SettingsTest, BadValuesAreRefusedNamingTheKeyAndKeepTheCurrentSettings) {
  struct Case {
    const char* json;
    const char* key;
  };
  // The rows cover addresses of the wrong form, empty or wrongly typed values, a negative time,
  // keys that do not exist (failLoad, storePage) and bad sprite names. A key inside houseAds is
  // expected under its dotted path.
  for (const Case& c : {
           // This literal needs its own delimiter j: the text holds a closing bracket followed by
           // a quote, which would end a plain raw string early.
           Case{R"j({"storePageUrl": "javascript:alert(1)"})j", "storePageUrl"},
           Case{R"({"storePageUrl": "file:///etc/passwd"})", "storePageUrl"},
           Case{R"({"storePageUrl": "ftp://example.org"})", "storePageUrl"},
           Case{R"({"storePageUrl": "https://"})", "storePageUrl"},
           Case{R"({"storePageUrl": "https://exa mple.org"})", "storePageUrl"},
           Case{R"({"rewardedAdUnitId": ""})", "rewardedAdUnitId"},
           Case{R"({"interstitialAdUnitId": 5})", "interstitialAdUnitId"},
           Case{R"({"houseAds": {"loadSeconds": -1}})", "houseAds.loadSeconds"},
           Case{R"({"houseAds": {"rewardedSeconds": "5"}})", "houseAds.rewardedSeconds"},
           Case{R"({"houseAds": {"failLoads": 1}})", "houseAds.failLoads"},
           Case{R"({"houseAds": {"failLoad": true}})", "houseAds.failLoad"},
           Case{R"({"storePage": "https://example.org"})", "storePage"},
           // The picture names a sprite; it may not reach out of the sprites folder.
           Case{R"({"houseAds": {"picture": "../../etc/passwd"}})", "houseAds.picture"},
           Case{R"({"houseAds": {"picture": "/ui/title"}})", "houseAds.picture"},
           Case{R"({"houseAds": {"picture": "ui//title"}})", "houseAds.picture"},
           Case{R"({"houseAds": {"picture": "ui/"}})", "houseAds.picture"},
           Case{R"({"houseAds": {"picture": "ui/Title.png"}})", "houseAds.picture"},
       }) {
    SCOPED_TRACE(c.json);
    try {
      Settings::load(write(c.json));
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      // The quotes are part of what is searched for. Without them a message about "storePageUrl"
      // would also satisfy the row that expects "storePage".
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.key + "\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(Settings::get().storePageUrl, Settings{}.storePageUrl);
  }
}

TEST_F(SettingsTest, AnUnreadableOrBrokenFileIsAClearError) {
  EXPECT_THROW(Settings::load("/nonexistent/settings.json"), SettingsError);
  // The text stops after the colon, so it is not JSON at all; the next one is valid JSON, but its
  // root is an array and not an object.
  EXPECT_THROW(Settings::load(write("{\"rewardedAdUnitId\": ")), SettingsError);
  EXPECT_THROW(Settings::load(write("[1, 2]")), SettingsError);
}

// What is no settings file is refused at once, naming it and saying what it is; the defaults stay.
TEST_F(SettingsTest, AFolderAFifoADeviceOrAHugeFileIsNoSettingsFile) {
  // Within namespace sg, a bare testing means sg::testing, where these helpers live. Names from
  // gtest and gmock therefore need the leading colons below.
  const testing::ScratchFolder folder("sg-settings-files");
  for (const testing::HostileFile& f : testing::hostileFiles(folder)) {
    SCOPED_TRACE(f.name);
    // ThrowsMessage calls the lambda itself and looks at the exception's text. The path must stand
    // directly before the fixed sentence, while the reason, which differs for each file, may
    // follow anywhere.
    EXPECT_THAT([&] { Settings::load(f.path); },
                ::testing::ThrowsMessage<SettingsError>(::testing::AllOf(
                    ::testing::HasSubstr(f.path.string() + ": cannot read the settings file: "),
                    ::testing::HasSubstr(f.reason))));
    EXPECT_EQ(Settings::get().storePageUrl, Settings{}.storePageUrl);
  }
  // The escape \xBF ends at the brace only because a brace is no hex digit; a digit or a letter
  // from a to f there would be read as part of the escape.
  Settings::load(folder.write("marked.json", "\xEF\xBB\xBF{\"rewardedAdUnitId\": \"r-2\"}"));
  EXPECT_EQ(Settings::get().rewardedAdUnitId, "r-2") << "a byte order mark is read past";
}

// Text no reader can hold still names the file and the setting it was reading.
TEST_F(SettingsTest, NumbersBeyondAnyRangeAndEndlessNestingNameTheSetting) {
  struct Case {
    std::string json;
    std::vector<std::string> mentions;
  };
  // A double ends near 1.8e308, so both 1e400 and the 400 nines lie outside it, one written with
  // an exponent and one without. The last row opens 100000 arrays, far past the limit of 100
  // levels its message must state.
  for (const Case& c : {
           Case{R"({"houseAds": {"initSeconds": 1e400}})",
                {"houseAds.initSeconds", "number overflow", "1e400"}},
           Case{R"({"houseAds": {"loadSeconds": -)" + std::string(400, '9') + "}}", {"houseAds.loadSeconds"}},
           Case{R"({"houseAds": {"picture": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
                {"houseAds.picture[0][0]", "nested deeper than 100 levels"}},
       }) {
    const auto file = write(c.json);
    try {
      Settings::load(file);
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(file.string()));
      for (const auto& part : c.mentions) EXPECT_THAT(e.what(), ::testing::HasSubstr(part));
      // Keeps the message readable: quoting the last input whole would take more than 200000
      // characters.
      EXPECT_LT(std::string(e.what()).size(), 500u);
    }
  }
}

// Each refused address has one flaw: no colon after the scheme, an empty host, a line break at the
// end, a space at the front. The first fails for its missing colon and not for its capitals.
TEST_F(SettingsTest, WebAddressesAreHttpOrHttpsWithAHost) {
  EXPECT_TRUE(isWebAddress("https://play.google.com/store/apps/details?id=x"));
  EXPECT_TRUE(isWebAddress("http://example.org"));
  EXPECT_FALSE(isWebAddress("HTTPS//example.org"));
  EXPECT_FALSE(isWebAddress("https:///path"));
  EXPECT_FALSE(isWebAddress("https://example.org/\n"));
  EXPECT_FALSE(isWebAddress(" https://example.org"));
}

}  // namespace
}  // namespace sg
