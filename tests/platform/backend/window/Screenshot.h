#pragma once
// A screenshot read back for window tests, addressed like the game's pixels: origin bottom left.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/vec4.hpp>
#include <stdexcept>

namespace testing {

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw std::runtime_error(IMG_GetError());
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(int x, int y) const {
    const auto* p = static_cast<const unsigned char*>(surface_->pixels) +
                    static_cast<std::size_t>(height() - 1 - y) * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels within `tolerance` of `key` in the rectangle (x, y of its lower left corner, width, height).
  int count(Rgb key, glm::vec4 rect, int tolerance = 3) const {
    int n = 0;
    const int x0 = std::max(0, int(rect.x)), y0 = std::max(0, int(rect.y));
    const int x1 = std::min(width(), int(rect.x + rect.z)), y1 = std::min(height(), int(rect.y + rect.w));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb c = at(x, y);
        n += std::abs(c.r - key.r) <= tolerance && std::abs(c.g - key.g) <= tolerance &&
             std::abs(c.b - key.b) <= tolerance;
      }
    return n;
  }
  glm::vec4 whole() const { return {0, 0, width(), height()}; }

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace testing
