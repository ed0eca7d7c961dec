/*
 * Sends messages through the process-wide log and checks where they end up: on stderr as one
 * tagged, escaped line each, or unescaped in a sink while one is set. The sink is shared by all
 * tests, so each starts by resetting static state. Stderr is read by starting a capture before the
 * log call and collecting it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LogCapture.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

namespace sg {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticState::resetAll(); }
};

TEST_F(LogTest, WritesOneTaggedLinePerMessageToStderr) {
  ::testing::internal::CaptureStderr();
  log::info("starting");
  log::warning("low on souls");
  log::error("gate jammed");
  // An empty message still produces a line: the tag, the space after it and the newline.
  log::write(log::Level::Info, "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[info] starting\n[warning] low on souls\n[error] gate jammed\n[info] \n");
}

// Messages often carry file contents or paths; they must stay one line and must not reach the terminal
// as control codes.
TEST_F(LogTest, ControlCharactersAreEscapedOnStderr) {
  ::testing::internal::CaptureStderr();
  using namespace std::string_literals;
  // The s suffix keeps the length of the literal, so the embedded zero and the x after it reach
  // the log; a plain C string would end at the zero.
  log::error("two\nlines\ttab \x1b[31mred\x7f end\0x"s);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[error] two\\nlines\\ttab \\x1b[31mred\\x7f end\\x00x\n");
}

TEST_F(LogTest, SinkReceivesTheRawMessageUntilRemoved) {
  {
    // The inner block sets the capture's lifetime. Leaving it removes the sink, which is why the
    // message after the block reaches stderr again.
    LogCapture capture;
    ::testing::internal::CaptureStderr();
    log::warning("a\nb");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, log::Level::Warning);
    EXPECT_EQ(capture.lines[0].message, "a\nb");
  }
  ::testing::internal::CaptureStderr();
  log::info("back");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] back\n");
}

TEST_F(LogTest, SinkMayLogAndReplaceItself) {
  std::vector<std::string> seen;
  log::setSink([&](log::Level, std::string_view message) {
    seen.emplace_back(message);
    // Replaces the sink while it is still running, so the log must keep the running callable alive
    // until it returns. The nested message then goes to the new sink, giving "second:from inside"
    // rather than a second round through this one.
    log::setSink([&](log::Level, std::string_view inner) { seen.push_back("second:" + std::string(inner)); });
    log::info("from inside");
  });
  log::info("first");
  // Both sinks refer to the local vector, so the sink has to go before the test returns.
  log::setSink(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second:from inside"}));
}

// A test that forgets to remove its sink must not leave the next one logging into a dead capture.
TEST_F(LogTest, ResetAllRestoresStderr) {
  std::vector<std::string> seen;
  log::setSink([&](log::Level, std::string_view message) { seen.emplace_back(message); });
  StaticState::resetAll();
  ::testing::internal::CaptureStderr();
  log::info("after reset");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] after reset\n");
  // The vector is still alive here, so a sink that survived the reset would show up as an entry.
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace sg
