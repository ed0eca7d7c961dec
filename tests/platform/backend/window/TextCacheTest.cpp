// A font that cannot draw the game's texts is refused before the window opens, naming the file: the
// window would otherwise open on a game with no card, no rules and no header.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/ScratchFolder.h"
#include "platform/backend/window/ShippedFont.h"
#include "platform/backend/window/TextCache.h"

namespace sg {
namespace {

using ::testing::HasSubstr;

// The font the game ships, cut down to the characters it shows.
std::string shippedFont() {
  std::ifstream in(std::filesystem::path(SOULGATE_TEST_ASSETS) / "fonts" / "DejaVuSans.ttf",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// `font` with the table `tag` ("glyf", "cmap") overwritten with `fill`, as a damaged copy would have it:
// the table directory at its start still opens.
std::string withTableOverwritten(std::string font, const std::string& tag, char fill) {
  const auto u16 = [&](size_t at) { return size_t(uint8_t(font[at])) << 8 | uint8_t(font[at + 1]); };
  const auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
  for (size_t table = 0; table < u16(4); ++table) {
    const size_t record = 12 + 16 * table;
    if (font.compare(record, 4, tag) != 0) continue;
    font.replace(u32(record + 8), u32(record + 12), u32(record + 12), fill);
    return font;
  }
  ADD_FAILURE() << "no table " << tag;
  return font;
}

TEST(TextCacheFont, AFontThatCannotDrawTextIsRefusedNamingTheFile) {
  const testing::ScratchFolder folder("sg-fonts");
  const std::string good = shippedFont();
  ASSERT_GT(good.size(), 10000u);
  std::string noise(good.size(), '\0');
  std::mt19937 random(7);
  for (char& c : noise) c = char(random());
  struct Case {
    std::string name;
    std::string bytes;
  };
  for (const Case& c : {Case{"empty", ""}, Case{"cut to a tenth", good.substr(0, good.size() / 10)},
                        Case{"cut in half", good.substr(0, good.size() / 2)}, Case{"random bytes", noise},
                        // These open, and then draw nothing: no character maps to a glyph, or every
                        // glyph is made of others that do not exist.
                        Case{"character map overwritten", withTableOverwritten(good, "cmap", '\0')},
                        Case{"outlines overwritten", withTableOverwritten(good, "glyf", '\xff')}}) {
    SCOPED_TRACE(c.name);
    const auto file = folder.write(c.name + ".ttf", c.bytes);
    EXPECT_THAT(
        [&] { TextCache::requireFont(file); },
        ::testing::ThrowsMessage<std::runtime_error>(::testing::AllOf(
            HasSubstr("the font " + file.string() + " cannot be used"), HasSubstr("reinstall or rebuild"))));
  }
  EXPECT_NO_THROW(TextCache::requireFont(folder.write("good.ttf", good)));
}

}  // namespace
}  // namespace sg
