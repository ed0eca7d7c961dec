#include "Texture.h"

#include "HalfSize.h"

namespace sg {
namespace {

void uploadLevel(const GlFunctions& gl, int level, const SDL_Surface* rgba) {
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace

Texture Texture::fromSurface(const GlFunctions& gl, SDL_Surface* surface, bool mipmaps) {
  // A PNG with alpha decodes as RGBA already: uploaded as it is, with no copy of its pixels.
  const bool converted = surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface);
  SDL_Surface* rgba = converted ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : surface;
  if (!rgba) return {};
  Texture texture{0, rgba->w, rgba->h, mipmaps};
  gl.GenTextures(1, &texture.id);
  gl.BindTexture(GL_TEXTURE_2D, texture.id);
  uploadLevel(gl, 0, rgba);
  if (mipmaps) uploadMipmaps(gl, rgba);
  if (converted) SDL_FreeSurface(rgba);
  finish(gl, mipmaps);
  return texture;
}

void Texture::uploadMipmaps(const GlFunctions& gl, const SDL_Surface* rgba) {
  // Each level is made from the one before, which goes as soon as it has been halved.
  const SDL_Surface* level = rgba;
  SDL_Surface* made = nullptr;  // the last level made here; the full-size one is the caller's
  for (int index = 1; level->w > 1 || level->h > 1; ++index) {
    SDL_Surface* next = nextMipmapLevel(level);
    SDL_FreeSurface(made);
    made = next;
    if (!next) {
      // Out of memory: the levels made so far still make a complete texture.
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, index - 1);
      return;
    }
    uploadLevel(gl, index, next);
    level = next;
  }
  SDL_FreeSurface(made);
}

void Texture::finish(const GlFunctions& gl, bool mipmaps) {
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::destroy(const GlFunctions& gl) {
  if (id) gl.DeleteTextures(1, &id);
  id = 0;
}

}  // namespace sg
