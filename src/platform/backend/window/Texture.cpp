#include "Texture.h"

namespace sg {

Texture Texture::fromSurface(const GlFunctions& gl, SDL_Surface* surface, bool mipmaps) {
  // A PNG with alpha decodes as RGBA already: uploaded as it is, with no copy of its pixels.
  const bool converted = surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface);
  SDL_Surface* rgba = converted ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : surface;
  if (!rgba) return {};
  Texture texture{0, rgba->w, rgba->h};
  gl.GenTextures(1, &texture.id);
  gl.BindTexture(GL_TEXTURE_2D, texture.id);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (converted) SDL_FreeSurface(rgba);
  finish(gl, mipmaps);
  return texture;
}

void Texture::finish(const GlFunctions& gl, bool mipmaps) {
  if (mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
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
