// Numbers of the command line and the scripts: a whole text is one number or it is refused. Decimals
// go through strtod (the web build has no floating-point from_chars), which must take no more than
// from_chars does.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include "app/ParseNumber.h"

namespace app {
namespace {

TEST(ParseNumber, DecimalsTakeWhatFromCharsTakes) {
  for (const char* text : {"0.5", "-2", "1e3", ".5", "-.5", "1.", "007", "+1", " 1", "1 ", "0x10", "1.5x", "",
                           "-", "abc", "1e", "1e999"}) {
    SCOPED_TRACE(text);
    double expected = 0.0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, expected);
    const bool fromCharsTakesIt = ec == std::errc() && ptr == end;
    double value = 0.0;
    ASSERT_EQ(parseNumber(text, value), fromCharsTakesIt);
    if (fromCharsTakesIt) {
      EXPECT_DOUBLE_EQ(value, expected);
    }
  }
}

TEST(ParseNumber, WholeNumbersRefuseFractionsAndOverflow) {
  int value = 0;
  EXPECT_TRUE(parseNumber("-42", value));
  EXPECT_EQ(value, -42);
  EXPECT_FALSE(parseNumber("4.2", value));
  EXPECT_FALSE(parseNumber("99999999999", value));
  float f = 0.0f;
  EXPECT_TRUE(parseNumber("12.25", f));
  EXPECT_FLOAT_EQ(f, 12.25f);
}

}  // namespace
}  // namespace app
