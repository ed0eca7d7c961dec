#pragma once
// Draws textured, tinted quads: pictures in the 3D scene and every item of the user interface. Quads are
// gathered, already in clip space, and go to the GPU as one draw call until the picture texture (unit 0)
// or the text texture (unit 1) has to change: each quad says which of the two it samples, or neither
// for a plain tint, so pictures of one atlas page, texts of one text page and plain quads interleave in
// one run.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "ShaderProgram.h"
#include "SpriteCache.h"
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
  // Adds the sprite's part of the unit quad (-0.5..0.5 in x and y, the picture's top row at +y) through
  // `mvp`, sampled from its rectangle of its texture. Texture 0 draws the plain tint over the whole quad.
  void draw(const glm::mat4& mvp, const SpriteRegion& sprite, const glm::vec4& tint);
  // Adds the unit quad through `mvp`, sampling the rectangle `uv` of the text texture `texture`.
  void drawText(const glm::mat4& mvp, GLuint texture, const glm::vec4& uv, const glm::vec4& tint);
  // Draws what was added since the last flush.
  void flush();
  // From the next begin(), each fragment only counts itself (OverdrawCounter), or is drawn again.
  void setCounting(bool counting);

 private:
  struct Vertex {
    glm::vec4 position;  // clip space
    glm::vec2 uv;
    glm::vec4 tint;
    float source;  // 0 the picture texture, 1 the text texture, 2 none: the plain tint, 3 the picture's
                   // full-size level
  };
  void add(const glm::mat4& mvp, const glm::vec4& part, const glm::vec4& uv, const glm::vec4& tint,
           float source);

  const GlFunctions& gl_;
  bool es_;
  RenderStats& stats_;
  ShaderProgram program_;
  std::unique_ptr<ShaderProgram> counting_;  // made when first asked for
  bool countingOn_ = false;
  GLint picture_, text_;
  GLuint vertexArray_ = 0, buffer_ = 0, white_ = 0;
  GLuint pictureTexture_ = 0, textTexture_ = 0;  // of the quads waiting; 0 while none samples it
  std::vector<Vertex> vertices_;                 // waiting; kept between frames so its room is reused
};

}  // namespace sg
