#pragma once
// Rendered text, one texture per distinct (text, size, wrap width, line alignment). Left-aligned lines
// that start with a bullet ("\u2022 ") wrap with a hanging indent, under their first word. Text is rendered
// white with its coverage in alpha and tinted when drawn, so a fading or recoloured label reuses its
// texture. Textures not drawn for a while are freed: a score that changes every frame must not pile up.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "Texture.h"

namespace sg {

class TextCache {
 public:
  // Line alignment inside a wrapped block, as SDL_ttf numbers it.
  enum class Lines {
    Left = TTF_WRAPPED_ALIGN_LEFT,
    Center = TTF_WRAPPED_ALIGN_CENTER,
    Right = TTF_WRAPPED_ALIGN_RIGHT
  };

  TextCache(const GlFunctions& gl, std::filesystem::path fontFile);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // What a rendered text covers, for layout reports.
  struct Shape {
    SDL_Rect ink{0, 0, 0, 0};   // the pixels with any coverage, in texture pixels from the top left
    bool splitWord = false;     // a word was wider than the wrap width, so the wrap cut it in two
    bool missingGlyph = false;  // the font has no glyph for a character of the text
  };

  // The text's texture, or nullptr for empty text or when the font cannot be used (warned once).
  // wrapWidth 0 breaks lines only at line breaks. `shape`, when given, receives the text's shape.
  const Texture* get(const std::string& text, int pixels, int wrapWidth, Lines lines, Shape* shape = nullptr);
  // Call once a frame: frees the textures that were not asked for in the last few seconds of frames.
  void endFrame();

 private:
  using Key = std::tuple<std::string, int, int, Lines>;
  using KeyView = std::tuple<std::string_view, int, int, Lines>;
  // Orders keys and views of keys alike, so a lookup needs no copy of the text.
  struct KeyLess {
    using is_transparent = void;
    static KeyView view(const Key& k) {
      return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)};
    }
    static const KeyView& view(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return view(a) < view(b);
    }
  };
  struct Entry {
    Texture texture;
    std::uint64_t lastUsed = 0;
    Shape shape;
  };
  TTF_Font* font(int pixels);
  static bool hasWordWiderThan(TTF_Font* font, const std::string& text, int width);
  static SDL_Rect inkOf(SDL_Surface* surface);
  static SDL_Surface* renderHanging(TTF_Font* font, const std::string& text, int wrapWidth);
  static bool lacksGlyph(TTF_Font* font, const std::string& text);

  const GlFunctions& gl_;
  std::filesystem::path fontFile_;
  bool ttfReady_ = false;
  bool fontWarned_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry, KeyLess> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace sg
