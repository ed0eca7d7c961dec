#include "TextPage.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "Texture.h"

namespace sg {

bool ShelfPacker::place(int width, int height, glm::ivec2& at) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return false;
  // The lowest shelf that takes it without wasting more than half its own height; texts of one size
  // line up on one shelf.
  for (Shelf& shelf : shelves_) {
    if (height > shelf.height || height * 2 < shelf.height || shelf.used + width > width_) continue;
    at = {shelf.used, shelf.y};
    shelf.used += width + kGap;
    return true;
  }
  if (bottom_ + height > height_) return false;
  shelves_.push_back({bottom_, height, width + kGap});
  at = {0, bottom_};
  bottom_ += height + kGap;
  return true;
}

TextPage::TextPage(const GlFunctions& gl, int width, int height) : gl_(gl), packer_(width, height) {
  gl_.GenTextures(1, &texture_);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Cleared, so what filtering may reach around a text is transparent. WebGL hands a new texture out
  // cleared already (it may not show what its memory held before); OpenGL ES leaves it undefined, and
  // there it is cleared here a band of rows at a time, as a clear copy of the whole page would cost as
  // much memory again as the page, just when it grows. In a browser each band would be a copy through
  // the page's script into the GPU process, milliseconds of the frame that starts the page.
#ifndef __EMSCRIPTEN__
  constexpr size_t kBandBytes = 64 * 1024;
  const int band = std::clamp(int(kBandBytes / (size_t(width) * 4)), 1, height);
  const std::vector<unsigned char> clear(size_t(width) * size_t(band) * 4, 0);
  for (int y = 0; y < height; y += band)
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(band, height - y), GL_RGBA, GL_UNSIGNED_BYTE,
                      clear.data());
#endif
  Texture::finish(gl_, false);
}

TextPage::~TextPage() {
  if (texture_) gl_.DeleteTextures(1, &texture_);
}

GLuint TextPage::release() {
  const GLuint texture = texture_;
  texture_ = 0;
  return texture;
}

bool TextPage::add(SDL_Surface* surface, glm::vec4& uv) {
  glm::ivec2 at;
  if (!texture_ || !packer_.place(surface->w, surface->h, at)) return false;
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, surface->pitch / 4);
  gl_.TexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, surface->w, surface->h, GL_RGBA, GL_UNSIGNED_BYTE,
                    surface->pixels);
  gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const float w = float(width()), h = float(height());
  uv = {float(at.x) / w, float(at.y) / h, float(at.x + surface->w) / w, float(at.y + surface->h) / h};
  return true;
}

}  // namespace sg
