// The shipped font is cut down to the characters the game can show; every one it does show must still
// have a glyph, or the player sees a box: the scenes' texts, the names and deeds on the cards, and what
// the code composes from plain text and numbers ("LEVEL 12", "Fps: 60", prices).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "rules/TextHandler.h"

namespace {

namespace fs = std::filesystem;

// The code points of UTF-8 text.
std::u32string decode(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Every "text" field anywhere in a scene file.
void collectTexts(const nlohmann::json& j, std::vector<std::string>& texts) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (key == "text" && value.is_string()) texts.push_back(value.get<std::string>());
      collectTexts(value, texts);
    }
  } else if (j.is_array()) {
    for (const auto& value : j) collectTexts(value, texts);
  }
}

std::vector<std::string> textsTheGameShows() {
  std::vector<std::string> texts;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(SOULGATE_TEST_ASSETS) / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    collectTexts(nlohmann::json::parse(in), texts);
  }
  auto add = [&](const auto& list) { texts.insert(texts.end(), list.begin(), list.end()); };
  add(TextHandler::maleName);
  add(TextHandler::femaleName);
  add(TextHandler::furnames);
  add(TextHandler::goodActs);
  add(TextHandler::badActs);
  std::string ascii;
  for (char c = ' '; c <= '~'; ++c) ascii += c;
  texts.push_back(ascii);
  texts.push_back("\u2022 ");  // the bullet that starts each line of the rule list and the card
  return texts;
}

TEST(ShippedFontTest, HasAGlyphForEveryCharacterTheGameShows) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const std::string file = std::string(SOULGATE_TEST_ASSETS) + "/fonts/DejaVuSans.ttf";
  TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  const auto texts = textsTheGameShows();
  EXPECT_GT(texts.size(), 100u) << "the scenes' texts were not found";
  for (const std::string& text : texts) {
    for (char32_t c : decode(text)) {
      if (c == '\n') continue;
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, c))
          << "U+" << std::hex << uint32_t(c) << " in \"" << text << "\"";
    }
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
