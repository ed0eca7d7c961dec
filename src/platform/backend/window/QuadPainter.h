#pragma once
// Draws textured, tinted quads: pictures in the 3D scene and every item of the user interface.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "ShaderProgram.h"

namespace sg {

class QuadPainter {
 public:
  QuadPainter(const GlFunctions& gl, bool es);
  ~QuadPainter();
  QuadPainter(const QuadPainter&) = delete;
  QuadPainter& operator=(const QuadPainter&) = delete;

  // Binds the program and the quad; call before a run of draw().
  void begin() const;
  // Draws the unit quad (-0.5..0.5 in x and y, the picture's top row at +y) through `mvp`.
  // Texture 0 draws the plain tint.
  void draw(const glm::mat4& mvp, GLuint texture, const glm::vec4& tint) const;

 private:
  const GlFunctions& gl_;
  ShaderProgram program_;
  GLint mvp_, tint_, picture_;
  GLuint vertexArray_ = 0, buffer_ = 0, white_ = 0;
};

}  // namespace sg
