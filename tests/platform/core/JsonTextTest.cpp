// Reading JSON that may be hostile: every refusal says where, nesting is bounded, previews stay short.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/JsonText.h"

namespace sg {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Builds balanced empty arrays, so nested(3) is "[[[]]]". The depth must not be negative: cast to
// size_t it would become an enormous length.
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(JsonText, RefusalsNameThePlaceInTheDocument) {
  struct Case {
    std::string name;
    std::string text;
    std::vector<std::string> mentions;
  };
  // 1e400 is beyond a double, whose largest value is about 1.8e308. In the syntax case the second
  // comma is the tenth character and element 0 is already read, hence column 10 and a[1].
  const std::vector<Case> cases = {
      {"number too big", R"({"a": {"list": [1, 2, 1e400]}})", {"at a.list[2]: ", "number overflow", "1e400"}},
      {"in a named object",
       R"({"objects": [{"name": "Gate", "components": [{"component": "Text", "size": -1e999}]}]})",
       {"at objects[0] \"Gate\".components[0] \"Text\".size: "}},
      {"syntax", "{\"a\": [1,, 2]}", {"at a[1]: ", "syntax error", "line 1, column 10"}},
      {"endless nesting",
       "{\"deep\": " + nested(200000) + "}",
       {"at deep[0][0][0]...", "[0][0]: nested deeper than 100"}},
      {"endless nesting after an element",
       "{\"list\": [1, " + nested(200000) + "]}",
       {"at list[1][0][0]...", "[0][0]: nested deeper than 100"}},
      {"at the top", "1e400", {"number overflow"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parseJson(c.text);
      ADD_FAILURE() << "parsed";
    } catch (const JsonError& e) {
      for (const auto& part : c.mentions) EXPECT_THAT(e.what(), HasSubstr(part));
      // The JSON library starts its own messages with a json.exception tag, which must not reach
      // the reader.
      EXPECT_THAT(e.what(), Not(HasSubstr("json.exception")));
      // Spelled out in full, a path through 200000 arrays would take 600000 characters at three
      // for each "[0]".
      EXPECT_LT(std::string(e.what()).size(), 400u);
    }
  }
}

TEST(JsonText, NestingUpToTheLimitIsRead) {
  // The limit itself is allowed, and an empty innermost array counts as a level.
  EXPECT_NO_THROW(parseJson(nested(kMaxJsonDepth)));
  EXPECT_THROW(parseJson(nested(kMaxJsonDepth + 1)), JsonError);
}

// For the saved state: one bad value becomes a value its reader refuses, the rest of the file reads.
TEST(JsonText, AsTextKeepsTheDocumentAndTurnsOutOfRangeValuesIntoStrings) {
  // The 400 nines make an integer too big even for a double, while 1e-400 is too small for one and
  // reads as zero.
  const std::string text = "{\"big\": 1e400, \"long\": -" + std::string(400, '9') + ", \"deep\": [0, " +
                           nested(50000) + "], \"fine\": 2.5e3, \"tiny\": 1e-400, \"s\": \"1e400 [[[\"}";
  const auto doc = parseJson(text, OutOfRange::AsText);
  EXPECT_EQ(doc["big"], "1e400");
  EXPECT_TRUE(isTooBigNumber(doc["big"]));
  EXPECT_TRUE(isTooBigNumber(doc["long"]));
  // The array too deep to read still takes its place as one element, so the size stays 2.
  EXPECT_EQ(doc["deep"].size(), 2u);
  EXPECT_EQ(doc["fine"], 2500.0);
  EXPECT_EQ(doc["tiny"], 0.0);
  EXPECT_EQ(doc["s"], "1e400 [[[") << "strings are left alone";
  EXPECT_FALSE(isTooBigNumber(doc["s"]));
  // Broken text stays broken.
  EXPECT_THROW(parseJson("{\"a\": " + std::string(500, '['), OutOfRange::AsText), JsonError);
}

TEST(JsonText, PreviewsAreShortWhateverTheValue) {
  nlohmann::json deep = 1;
  for (int i = 0; i < 10000; ++i) {
    nlohmann::json outer = nlohmann::json::array();
    // Moving the value into each new array avoids copying the whole nest at every one of the 10000
    // turns.
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  EXPECT_EQ(previewJson(deep), "[[[[...]]]]");
  // The limit counts everything: one quote, sixteen letters and three dots make 20, with no
  // closing quote.
  EXPECT_EQ(previewJson(nlohmann::json(std::string(10000, 'x')), 20), "\"xxxxxxxxxxxxxxxx...");
  nlohmann::json wide = nlohmann::json::array();
  for (int i = 0; i < 100000; ++i) wide.push_back(i);
  EXPECT_LE(previewJson(wide, 60).size(), 60u);
  EXPECT_EQ(previewJson(nlohmann::json{{"a", 1}, {"b", {1, 2}}}), R"({"a":1,"b":[1,2]})");
  // A lone 0xFF byte is never valid UTF-8, and the library's default dump throws on it. The
  // expected bytes are U+FFFD, the replacement character.
  EXPECT_EQ(previewJson(nlohmann::json(std::string("\xff"))), "\"\xef\xbf\xbd\"") << "bad UTF-8 is replaced";
}

}  // namespace
}  // namespace sg
