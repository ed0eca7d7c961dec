#pragma once
// Rendered text, once per distinct (text, size, wrap width, line alignment), put on a text page that the
// texts share (TextPage), so the interface draws its texts with its pictures in few calls. Left-aligned
// lines that start with a bullet ("\u2022 ") wrap with a hanging indent, under their first word. Text is
// rendered white with its coverage in alpha and tinted when drawn, so a fading or recoloured label reuses
// its rendering. Texts not drawn for a while are forgotten, and when the page is full a new one starts with
// only the texts of the frame being drawn: a score that changes every frame must not pile up. The page a
// text was queued from this frame lives on until endFrame(), so nothing queued ever changes under it.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "TextPage.h"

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

  // A rendered text: the page texture, its rectangle there and its size in pixels.
  struct Region {
    GLuint texture = 0;
    glm::vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1, v = 0 at the top row
    int width = 0;
    int height = 0;
  };
  // Throws std::runtime_error naming the font file unless it can draw the game's texts: it must open,
  // every glyph it maps must load, and it must have printable ASCII. The window checks before it opens.
  static void requireFont(const std::filesystem::path& fontFile);

  // The first page's side; a page grows to kMaxSide when one frame's texts need it.
  static constexpr int kFirstSide = 256;
  static constexpr int kMaxSide = 2048;

  // The text's place on the page, or nullptr for empty text, when the font cannot be used (warned once)
  // or the text is bigger than a whole page (warned once). wrapWidth 0 breaks lines only at line breaks.
  // `shape`, when given, receives the text's shape.
  const Region* get(const std::string& text, int pixels, int wrapWidth, Lines lines, Shape* shape = nullptr);
  // Call once a frame, after its drawing: forgets the texts that were not asked for in the last few
  // seconds of frames and deletes the pages given up during the frame.
  void endFrame();
  // The page now in use (0 before the first text), and how many pages were started: for tests.
  GLuint pageTexture() const { return page_ ? page_->texture() : 0; }
  int pagesStarted() const { return pagesStarted_; }
  // Bytes the page in use holds on the GPU (four a pixel).
  size_t bytes() const { return page_ ? size_t(page_->width()) * size_t(page_->height()) * 4 : 0; }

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
    Region region;
    std::uint64_t lastUsed = 0;
    Shape shape;
  };
  TTF_Font* font(int pixels);
  // The text rendered as RGBA32, or nullptr (warned about by the caller).
  SDL_Surface* render(TTF_Font* font, const std::string& text, int wrapWidth, Lines lines);
  // Puts `surface` on the page, starting a new page when this one is full; false when it is bigger than
  // a whole page.
  bool place(SDL_Surface* surface, Region& region);
  // Starts a page big enough for this frame's texts and `extra`, and puts this frame's texts on it again;
  // the texts of earlier frames are forgotten. False, changing nothing, when no page can take them all.
  bool startOver(glm::ivec2 extra);
  static bool hasWordWiderThan(TTF_Font* font, const std::string& text, int width);
  static SDL_Rect inkOf(SDL_Surface* surface);
  // `trimEnds`: spaces at a paragraph's ends take no room (a centred or right-aligned line is placed by
  // its words alone).
  static SDL_Surface* renderParagraphs(TTF_Font* font, const std::string& text, int wrapWidth,
                                       bool hangBullets, bool trimEnds);
  static bool lacksGlyph(TTF_Font* font, const std::string& text);

  const GlFunctions& gl_;
  std::filesystem::path fontFile_;
  bool ttfReady_ = false;
  bool fontWarned_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry, KeyLess> entries_;
  std::unique_ptr<TextPage> page_;
  std::vector<GLuint> givenUp_;  // pages replaced this frame, deleted at its end
  int pagesStarted_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace sg
