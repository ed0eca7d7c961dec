/*
 * Checks that openUrl passes a well-formed web address to the installed opener and turns anything
 * else away with a warning. The fixture's opener writes down each address it receives and gives a
 * preset answer, while a log capture shows what was reported. Two parameterised suites run one
 * test body each over a list of addresses, and plain tests cover a missing opener, a failing one
 * and a reset of the static state. The opener is shared by the whole process and survives that
 * reset, so the fixture has to take it out itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LogCapture.h"
#include "platform/core/StaticState.h"
#include "platform/store/Url.h"

namespace sg {
namespace {

using namespace std::string_literals;

class UrlTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticState::resetAll(); }
  // The installed lambda holds a pointer to this fixture, which gtest destroys after the test;
  // left in place, a later openUrl would write into a dead object.
  void TearDown() override { setUrlOpener(nullptr); }

  // Installs an opener that records what it was given and answers `result`.
  void installOpener(bool result) {
    // The address is recorded before the answer is given, so an opener that reports failure still
    // leaves an entry.
    setUrlOpener([this, result](const std::string& url) {
      opened.push_back(url);
      return result;
    });
  }

  LogCapture logged;
  std::vector<std::string> opened;
};

// A value list belongs to a fixture class, and each TEST_P of that class runs with every value in
// it. Accepted and refused addresses therefore need a class each.
class AcceptedUrlTest : public UrlTest, public ::testing::WithParamInterface<std::string> {};
class RefusedUrlTest : public UrlTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(AcceptedUrlTest, IsHandedToTheOpenerUnchanged) {
  installOpener(true);
  EXPECT_TRUE(openUrl(GetParam()));
  // Demands exactly one call with the same bytes: mixed-case schemes and percent codes must not be
  // rewritten on the way.
  EXPECT_EQ(opened, std::vector<std::string>{GetParam()});
  EXPECT_EQ(logged.count(log::Level::Warning), 0u);
}

// The scheme counts in any mix of cases. The %0A in the last address is three ordinary characters,
// not a line break, so it passes.
INSTANTIATE_TEST_SUITE_P(Addresses, AcceptedUrlTest,
                         ::testing::Values("http://example.com", "https://example.com/",
                                           "HTTPS://Example.com/x?y=1", "HtTp://a",
                                           "https://soulgate.example/privacy#data",
                                           "https://user@host.example:8443/path", "http://[::1]:8080/",
                                           "https://a/%20encoded%0Aspace"));

TEST_P(RefusedUrlTest, IsRefusedWithAWarningAndNeverOpened) {
  // This opener would answer true, so a false result can only come from openUrl's own check.
  installOpener(true);
  EXPECT_FALSE(openUrl(GetParam()));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(logged.has(log::Level::Warning, {"Refused to open", GetParam()}));
}

INSTANTIATE_TEST_SUITE_P(Addresses, RefusedUrlTest,
                         ::testing::Values("", "javascript:alert(1)", "javascript://x%0Aalert(1)",
                                           "file:///etc/passwd", "ftp://example.com",
                                           "mailto:god@gate.example", "data:text/html,<b>x</b>", "httpx://a",
                                           "xhttp://a", "http:/x", "http:x", "https://", "https:///path",
                                           "https://?q=1", "https://#top", "https://:443", "https://user@",
                                           "https://user@:80/", " https://a", "https://a ", "https://a b",
                                           "https://a\tb", "https://a\nb", "https://a\rb", "https://a\x7f",
                                           "https://a\x1b[2J", "https://a\0evil"s,
                                           "https://ex\xc3\xa4mple.com", "https://a\u00a0b", "http\n://a"));

TEST_F(UrlTest, WithoutAnOpenerAcceptedAddressesAreLoggedOnly) {
  // True here means the address was accepted, not that something was opened.
  EXPECT_TRUE(openUrl("https://example.com/help"));
  EXPECT_TRUE(logged.has(log::Level::Info, {"Would open https://example.com/help"}));
}

TEST_F(UrlTest, OpenerFailureIsReturned) {
  installOpener(false);
  EXPECT_FALSE(openUrl("https://example.com"));
  EXPECT_EQ(opened.size(), 1u);
}

// The window backend installs its opener before the world is made, and making a world resets the game's
// static state: the opener must outlive that, or the store page never opens.
TEST_F(UrlTest, TheOpenerOutlivesAResetOfTheGamesState) {
  installOpener(true);
  // SetUp's reset ran before the opener was installed, so it proves nothing about it; this one
  // comes after.
  StaticState::resetAll();
  EXPECT_TRUE(openUrl("https://example.com"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com"});
}

}  // namespace
}  // namespace sg
