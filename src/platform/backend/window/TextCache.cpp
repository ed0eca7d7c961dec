#include "TextCache.h"

#include "platform/core/Log.h"

namespace sg {
namespace {

constexpr std::uint64_t kKeepFrames = 180;  // about three seconds at 60 frames a second

}  // namespace

TextCache::TextCache(const GlFunctions& gl, std::filesystem::path fontFile)
    : gl_(gl), fontFile_(std::move(fontFile)) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log::warning(std::string("SDL_ttf did not start, no text will show: ") + TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) entry.texture.destroy(gl_);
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

const Texture* TextCache::get(const std::string& text, int pixels, int wrapWidth, Lines lines) {
  if (text.empty() || pixels <= 0) return nullptr;
  Key key{text, pixels, wrapWidth, lines};
  if (auto found = entries_.find(key); found != entries_.end()) {
    found->second.lastUsed = frame_;
    return found->second.texture.id ? &found->second.texture : nullptr;
  }
  TTF_Font* f = font(pixels);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, static_cast<int>(lines));
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
  Entry entry{{}, frame_};
  if (surface) {
    entry.texture = Texture::fromSurface(gl_, surface, false);
    SDL_FreeSurface(surface);
  } else {
    // Remembered as empty, so a text that cannot be rendered is not retried (and logged) every frame.
    log::warning("Text \"" + text + "\" not rendered: " + TTF_GetError());
  }
  const Entry& stored = entries_.emplace(std::move(key), entry).first->second;
  return stored.texture.id ? &stored.texture : nullptr;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      it->second.texture.destroy(gl_);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sg
