#pragma once
// Rendered text, one texture per distinct (text, size, wrap width, line alignment). Text is rendered
// white with its coverage in alpha and tinted when drawn, so a fading or recoloured label reuses its
// texture. Textures not drawn for a while are freed: a score that changes every frame must not pile up.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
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

  // The text's texture, or nullptr for empty text or when the font cannot be used (warned once).
  // wrapWidth 0 breaks lines only at line breaks.
  const Texture* get(const std::string& text, int pixels, int wrapWidth, Lines lines);
  // Call once a frame: frees the textures that were not asked for in the last few seconds of frames.
  void endFrame();

 private:
  using Key = std::tuple<std::string, int, int, Lines>;
  struct Entry {
    Texture texture;
    std::uint64_t lastUsed = 0;
  };
  TTF_Font* font(int pixels);

  const GlFunctions& gl_;
  std::filesystem::path fontFile_;
  bool ttfReady_ = false;
  bool fontWarned_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace sg
