#pragma once
// A GL texture made from an SDL surface, with its size in pixels.
#include <SDL.h>

#include <cstddef>

#include "GlFunctions.h"

namespace sg {

struct Texture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
  bool mipmaps = false;

  // What it holds on the GPU: four bytes a pixel, a third more with its smaller levels.
  std::size_t bytes() const {
    const std::size_t full = std::size_t(width) * std::size_t(height) * 4;
    return id ? (mipmaps ? full * 4 / 3 : full) : 0;
  }

  // Uploads any surface as straight-alpha RGBA, first row at v = 0. Mipmaps suit pictures seen small
  // in the 3D scene; text is drawn at its own size and needs none. id stays 0 when conversion fails.
  static Texture fromSurface(const GlFunctions& gl, SDL_Surface* surface, bool mipmaps);
  // Gives the bound texture, whose full-size level is `rgba` (SDL_PIXELFORMAT_RGBA32), its smaller levels,
  // made here rather than by glGenerateMipmap: a software driver draws each level with shaders it compiles
  // first, which costs a start-up its time and memory.
  static void uploadMipmaps(const GlFunctions& gl, const SDL_Surface* rgba);
  // Sets the filtering and edge clamping of the bound texture.
  static void finish(const GlFunctions& gl, bool mipmaps);
  void destroy(const GlFunctions& gl);
};

}  // namespace sg
