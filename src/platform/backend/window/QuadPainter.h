#pragma once
// Draws textured, tinted quads: pictures in the 3D scene and every item of the user interface. Quads are
// gathered, already in clip space, and a run of quads of one texture goes to the GPU as one draw call.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "ShaderProgram.h"
#include "platform/core/Backend.h"

namespace sg {

class QuadPainter {
 public:
  QuadPainter(const GlFunctions& gl, bool es, RenderStats& stats);
  ~QuadPainter();
  QuadPainter(const QuadPainter&) = delete;
  QuadPainter& operator=(const QuadPainter&) = delete;

  // Binds the program and the quads' buffer; call before a run of draw(), and flush() before other
  // drawing or changes of GL state.
  void begin() const;
  // Adds the unit quad (-0.5..0.5 in x and y, the picture's top row at +y) through `mvp`.
  // Texture 0 draws the plain tint.
  void draw(const glm::mat4& mvp, GLuint texture, const glm::vec4& tint);
  // Draws what was added since the last flush.
  void flush();

 private:
  struct Vertex {
    glm::vec4 position;  // clip space
    glm::vec2 uv;
    glm::vec4 tint;
  };

  const GlFunctions& gl_;
  RenderStats& stats_;
  ShaderProgram program_;
  GLint picture_;
  GLuint vertexArray_ = 0, buffer_ = 0, white_ = 0;
  GLuint texture_ = 0;            // of the quads waiting
  std::vector<Vertex> vertices_;  // waiting; kept between frames so its room is reused
};

}  // namespace sg
