#pragma once
// One GL texture that rendered texts share, filled shelf by shelf: a text goes on the first shelf tall
// enough with room left, else on a new shelf below the others. Nothing is taken off a page; when it is
// full its owner starts a new one (TextCache).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "GlFunctions.h"

struct SDL_Surface;

namespace sg {

// Where rectangles go on a page of a given size; plain arithmetic, no GL.
class ShelfPacker {
 public:
  // Pixels kept clear between two texts, so filtering at a text's edge never reaches its neighbour.
  static constexpr int kGap = 1;

  ShelfPacker(int width, int height) : width_(width), height_(height) {}
  // The top left corner for a `width` x `height` rectangle, or false when the page has no room for it.
  bool place(int width, int height, glm::ivec2& at);
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Shelf {
    int y, height, used;
  };
  int width_, height_;
  std::vector<Shelf> shelves_;
  int bottom_ = 0;
};

class TextPage {
 public:
  // A clear page of `width` x `height` pixels.
  TextPage(const GlFunctions& gl, int width, int height);
  ~TextPage();
  TextPage(const TextPage&) = delete;
  TextPage& operator=(const TextPage&) = delete;

  // Puts the RGBA32 `surface` on the page: its rectangle as u0, v0, u1, v1 (v = 0 at the top row), or false
  // when the page has no room for it.
  bool add(SDL_Surface* surface, glm::vec4& uv);
  // Gives the texture up: the caller deletes it once nothing queued can sample it any more.
  GLuint release();
  GLuint texture() const { return texture_; }
  int width() const { return packer_.width(); }
  int height() const { return packer_.height(); }

 private:
  const GlFunctions& gl_;
  ShelfPacker packer_;
  GLuint texture_ = 0;
};

}  // namespace sg
