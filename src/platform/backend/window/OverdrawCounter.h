#pragma once
// Counts the fragments a frame draws on each pixel. OpenGL ES 3 has no query that counts fragments, so
// the frame is drawn a second time into a buffer of its own, every fragment adding one to its pixel
// (additive blending of kFragment's 1/255 into 8-bit channels, exact up to 255 layers); fragments that
// the depth test throws away add nothing, as they cost a GPU that tests depth early next to nothing.
// The counts are read back as a mean per pixel, or shown in the window as a heat map.
#include <cstddef>
#include <glm/vec2.hpp>
#include <memory>

#include "GlFunctions.h"
#include "ShaderProgram.h"

namespace sg {

class OverdrawCounter {
 public:
  // The fragment shader the painters count with while the counting buffer is bound.
  static constexpr const char* kFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0 / 255.0); }
)";

  // Needs the context current.
  OverdrawCounter(const GlFunctions& gl, bool es);
  ~OverdrawCounter();
  OverdrawCounter(const OverdrawCounter&) = delete;
  OverdrawCounter& operator=(const OverdrawCounter&) = delete;

  // Binds the counting buffer of `size` pixels, cleared to no fragments and the farthest depth, and
  // sets the blending that counts. False, with the window's buffer bound, where the driver refuses it.
  bool begin(glm::ivec2 size);
  // Fragments per pixel over the whole buffer, as counted since begin().
  double perPixel() const;
  // Draws the counts into the window's buffer as a heat map: no fragment black, then one each step of
  // dark blue, green, yellow, orange, red, magenta, and eight or more white.
  void show();

 private:
  void release();

  const GlFunctions& gl_;
  bool es_;
  GLuint framebuffer_ = 0, counts_ = 0, depth_ = 0, vertexArray_ = 0;
  glm::ivec2 size_{0};
  std::unique_ptr<ShaderProgram> heat_;  // made when first shown
};

}  // namespace sg
