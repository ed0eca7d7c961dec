// What the web page calls into: the handlers it reaches, and failures that must stay inside the game
// (an exception escaping into the page's event handler would stop the game).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/LogCapture.h"
#include "platform/core/PageEvents.h"
#include "platform/core/StaticState.h"

namespace sg {
namespace {

class PageEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticState::resetAll(); }
  void TearDown() override {
    page::setVisibilityHandlers({}, {});
    page::setDumpSource({});
  }
};

TEST_F(PageEventsTest, HiddenAndShownReachTheirHandlersAndNothingWithoutThem) {
  soulgate_page_hidden();  // nothing set: nothing happens
  std::string calls;
  page::setVisibilityHandlers([&] { calls += "hidden "; }, [&] { calls += "shown "; });
  soulgate_page_hidden();
  soulgate_page_shown();
  EXPECT_EQ(calls, "hidden shown ");
  page::setVisibilityHandlers({}, {});
  soulgate_page_hidden();
  EXPECT_EQ(calls, "hidden shown ");
}

TEST_F(PageEventsTest, AFailingHandlerIsLoggedAndGoesNoFurther) {
  LogCapture log;
  page::setVisibilityHandlers([] { throw std::runtime_error("disk full"); }, {});
  EXPECT_NO_THROW(soulgate_page_hidden());
  EXPECT_TRUE(log.has(log::Level::Error, {"hidden", "disk full"}));

  page::setDumpSource([]() -> std::string { throw std::runtime_error("no world"); });
  EXPECT_STREQ(soulgate_page_dump(), "") << "a failed dump reads as empty text";
  EXPECT_TRUE(log.has(log::Level::Error, {"no world"}));
}

TEST_F(PageEventsTest, TheDumpIsTheSourcesText) {
  EXPECT_STREQ(soulgate_page_dump(), "");
  page::setDumpSource([] { return std::string(R"({"scene":1})"); });
  EXPECT_STREQ(soulgate_page_dump(), R"({"scene":1})");
}

}  // namespace
}  // namespace sg
