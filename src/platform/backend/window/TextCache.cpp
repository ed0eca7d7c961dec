#include "TextCache.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"

namespace sg {
namespace {

constexpr std::uint64_t kKeepFrames = 180;  // about three seconds at 60 frames a second
constexpr const char* kBullet = "\u2022 ";
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr int kProbePixels = 32;  // the size a font is tried at before it is used

std::string codePoint(Uint32 c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
  return text;
}

// The paragraphs of a text, split at its line breaks; a last line break opens no paragraph of its own.
std::vector<std::string> paragraphs(const std::string& text, bool trimEnds) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    const size_t next = end + 1;
    if (trimEnds) {
      while (start < end && text[start] == ' ') ++start;
      while (end > start && text[end - 1] == ' ') --end;
    }
    out.push_back(text.substr(start, end - start));
    start = next;
  }
  return out;
}

// Why the font file cannot draw the game's texts, or "" when it can; SDL_ttf must be started.
std::string fontProblem(const std::filesystem::path& fontFile) {
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), kProbePixels);
  if (!font) return TTF_GetError();
  // The font reads its glyphs only when they are drawn, so one cut short or overwritten may open and then
  // draw nothing: every glyph it maps is loaded once here, and the printable ASCII that the code composes
  // texts of ("LEVEL 12", prices) must be among them.
  std::string problem;
  for (Uint32 c = 0x20; c < 0x10000 && problem.empty(); ++c) {
    const bool ascii = c <= 0x7e;
    if (!TTF_GlyphIsProvided32(font, c)) {
      if (ascii) problem = "it has no glyph for '" + std::string(1, char(c)) + "'";
      continue;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0)
      problem = "the glyph of " + codePoint(c) + " does not load: " + TTF_GetError();
  }
  TTF_CloseFont(font);
  return problem;
}

}  // namespace

TextCache::TextCache(const GlFunctions& gl, std::filesystem::path fontFile)
    : gl_(gl), fontFile_(std::move(fontFile)) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log::warning(std::string("SDL_ttf did not start, no text will show: ") + TTF_GetError());
}

void TextCache::requireFont(const std::filesystem::path& fontFile) {
  // A game that shows no text cannot be played: no card, no rules, no header.
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf did not start: ") + TTF_GetError());
  const std::string problem = fontProblem(fontFile);
  TTF_Quit();
  if (!problem.empty())
    throw std::runtime_error("the font " + fontFile.string() + " cannot be used (" + problem +
                             "); the game's files are damaged (reinstall or rebuild it)");
}

TextCache::~TextCache() {
  page_.reset();
  if (!givenUp_.empty()) gl_.DeleteTextures(GLsizei(givenUp_.size()), givenUp_.data());
  for (auto& [pixels, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixels) {
  if (!ttfReady_) return nullptr;
  auto found = fonts_.find(pixels);
  if (found != fonts_.end()) return found->second;
  TTF_Font* opened = TTF_OpenFont(fontFile_.c_str(), pixels);
  if (!opened && !fontWarned_) {
    fontWarned_ = true;
    log::warning("Font " + fontFile_.string() + " not loaded (" + TTF_GetError() + "); text will not show");
  }
  return fonts_.emplace(pixels, opened).first->second;
}

bool TextCache::hasWordWiderThan(TTF_Font* font, const std::string& text, int width) {
  if (width <= 0) return false;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of(" \n\t", start), text.size());
    if (end > start) {
      int w = 0;
      if (TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, nullptr) == 0 && w > width)
        return true;
    }
    start = end + 1;
  }
  return false;
}

bool TextCache::lacksGlyph(TTF_Font* font, const std::string& text) {
  // Decodes UTF-8 by hand: line breaks and spaces need no glyph of their own.
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    Uint32 code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    i += length;
    if (code > 0x20 && !TTF_GlyphIsProvided32(font, code)) return true;
  }
  return false;
}

SDL_Surface* TextCache::renderParagraphs(TTF_Font* font, const std::string& text, int wrapWidth,
                                         bool hangBullets, bool trimEnds) {
  // Each paragraph wraps on its own. SDL_ttf, wrapping a whole text, measures a line break as if it were
  // a glyph: a line that fits the width with a few pixels to spare breaks before its last word, and the
  // break then opens an empty line. With `hangBullets`, a paragraph that starts with a bullet wraps beside
  // it, so its later lines start under its first word rather than under the bullet.
  int bulletWidth = 0;
  TTF_SizeUTF8(font, kBullet, &bulletWidth, nullptr);
  const std::string bullet(kBullet);
  struct Piece {
    SDL_Surface* surface;
    int x, y;
  };
  std::vector<Piece> pieces;
  int width = 0, y = 0;
  const int lineSkip = TTF_FontLineSkip(font);
  for (const std::string& paragraph : paragraphs(text, trimEnds)) {
    const bool bulleted = hangBullets && paragraph.rfind(bullet, 0) == 0 && bulletWidth < wrapWidth;
    const std::string body = bulleted ? paragraph.substr(bullet.size()) : paragraph;
    const int indent = bulleted ? bulletWidth : 0;
    SDL_Surface* rendered = body.empty()
                                ? nullptr
                                : TTF_RenderUTF8_Blended_Wrapped(font, body.c_str(), kWhite,
                                                                 static_cast<Uint32>(wrapWidth - indent));
    if (bulleted) pieces.push_back({TTF_RenderUTF8_Blended(font, kBullet, kWhite), 0, y});
    if (rendered) pieces.push_back({rendered, indent, y});
    width = std::max(width, indent + (rendered ? rendered->w : 0));
    y += rendered ? std::max(rendered->h, lineSkip) : lineSkip;
  }
  SDL_Surface* out = width > 0 && y > 0
                         ? SDL_CreateRGBSurfaceWithFormat(0, width, y, 32, SDL_PIXELFORMAT_ARGB8888)
                         : nullptr;
  for (Piece& piece : pieces) {
    if (!piece.surface) continue;
    if (out) {
      // Copied as they are, coverage included: the pieces never overlap.
      SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);
      SDL_Rect at{piece.x, piece.y, piece.surface->w, piece.surface->h};
      SDL_BlitSurface(piece.surface, nullptr, out, &at);
    }
    SDL_FreeSurface(piece.surface);
  }
  return out;
}

SDL_Rect TextCache::inkOf(SDL_Surface* surface) {
  // Text is rendered white: its coverage lives in the alpha channel.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  if (SDL_LockSurface(surface) != 0) return {0, 0, surface->w, surface->h};
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & surface->format->Amask) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  SDL_UnlockSurface(surface);
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

SDL_Surface* TextCache::render(TTF_Font* f, const std::string& text, int wrapWidth, Lines lines) {
  TTF_SetFontWrappedAlign(f, static_cast<int>(lines));
  const bool hangBullets = lines == Lines::Left && text.find(kBullet) != std::string::npos;
  SDL_Surface* surface =
      wrapWidth > 0 && (hangBullets || text.find('\n') != std::string::npos)
          ? renderParagraphs(f, text, wrapWidth, hangBullets, lines != Lines::Left)
          : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), kWhite, static_cast<Uint32>(wrapWidth));
  if (!surface) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return rgba;
}

bool TextCache::place(SDL_Surface* surface, Region& region) {
  if (!page_) {
    page_ = std::make_unique<TextPage>(gl_, kFirstSide, kFirstSide);
    ++pagesStarted_;
  }
  if (!page_->add(surface, region.uv) &&
      (!startOver({surface->w, surface->h}) || !page_->add(surface, region.uv)))
    return false;
  region.texture = page_->texture();
  region.width = surface->w;
  region.height = surface->h;
  return true;
}

bool TextCache::startOver(glm::ivec2 extra) {
  // The smallest page, from the size of this one up, that this frame's texts and the new one fit.
  std::vector<decltype(entries_)::iterator> kept;
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.lastUsed == frame_ && it->second.region.texture) kept.push_back(it);
  int width = page_->width(), height = page_->height();
  for (;;) {
    // In the order they go on the new page below, so what fits here fits there.
    ShelfPacker trial(width, height);
    glm::ivec2 at;
    bool fits = true;
    for (size_t i = 0; fits && i < kept.size(); ++i)
      fits = trial.place(kept[i]->second.region.width, kept[i]->second.region.height, at);
    if (fits && trial.place(extra.x, extra.y, at)) break;
    if (width >= kMaxSide && height >= kMaxSide) return false;
    (width <= height ? width : height) *= 2;
    width = std::min(width, kMaxSide);
    height = std::min(height, kMaxSide);
  }
  // Quads queued this frame still sample the old page: it goes at the frame's end.
  givenUp_.push_back(page_->release());
  page_ = std::make_unique<TextPage>(gl_, width, height);
  ++pagesStarted_;
  // The texts of earlier frames are rendered again when they are next drawn; this frame's go on the new
  // page now, rendered again exactly as before.
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    if (!entry.region.texture) {  // remembered as not drawable, so it is not warned about again
      ++it;
    } else if (entry.lastUsed != frame_) {
      it = entries_.erase(it);
    } else {
      const auto& [text, pixels, wrapWidth, lines] = it->first;
      TTF_Font* f = font(pixels);
      SDL_Surface* surface = f ? render(f, text, wrapWidth, lines) : nullptr;
      entry.region.texture = surface && page_->add(surface, entry.region.uv) ? page_->texture() : 0;
      if (surface) SDL_FreeSurface(surface);
      ++it;
    }
  }
  return true;
}

const TextCache::Region* TextCache::get(const std::string& text, int pixels, int wrapWidth, Lines lines,
                                        Shape* shape) {
  if (shape) *shape = {};
  if (text.empty() || pixels <= 0) return nullptr;
  // Looked up by a view of the text, so a text drawn again costs no copy of it.
  if (auto found = entries_.find(KeyView(text, pixels, wrapWidth, lines)); found != entries_.end()) {
    found->second.lastUsed = frame_;
    if (shape) *shape = found->second.shape;
    return found->second.region.texture ? &found->second.region : nullptr;
  }
  TTF_Font* f = font(pixels);
  if (!f) return nullptr;
  SDL_Surface* surface = render(f, text, wrapWidth, lines);
  Entry entry{{}, frame_, {}};
  entry.shape.splitWord = hasWordWiderThan(f, text, wrapWidth);
  entry.shape.missingGlyph = lacksGlyph(f, text);
  if (surface) {
    entry.shape.ink = inkOf(surface);
    if (!place(surface, entry.region))
      log::warning("Text \"" + text.substr(0, 60) + "\" is bigger than a text page of " +
                   std::to_string(kMaxSide) + " pixels a side; not drawn");
    SDL_FreeSurface(surface);
  } else {
    // Remembered as empty, so a text that cannot be rendered is not retried (and logged) every frame.
    log::warning("Text \"" + text + "\" not rendered: " + TTF_GetError());
  }
  if (shape) *shape = entry.shape;
  const Entry& stored = entries_.emplace(Key{text, pixels, wrapWidth, lines}, entry).first->second;
  return stored.region.texture ? &stored.region : nullptr;
}

void TextCache::endFrame() {
  ++frame_;
  if (!givenUp_.empty()) gl_.DeleteTextures(GLsizei(givenUp_.size()), givenUp_.data());
  givenUp_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sg
