#include "QuadPainter.h"

#include <glm/gtc/type_ptr.hpp>

namespace sg {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uMvp;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv) * uTint; }
)";

// x, y, u, v as a triangle strip; v = 0 is the picture's first (top) row.
const float kQuad[] = {-0.5f, -0.5f, 0.0f, 1.0f, 0.5f, -0.5f, 1.0f, 1.0f,
                       -0.5f, 0.5f,  0.0f, 0.0f, 0.5f, 0.5f,  1.0f, 0.0f};

}  // namespace

QuadPainter::QuadPainter(const GlFunctions& gl, bool es)
    : gl_(gl),
      program_(gl, es, kVertex, kFragment),
      mvp_(program_.uniform("uMvp")),
      tint_(program_.uniform("uTint")),
      picture_(program_.uniform("uPicture")) {
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.GenBuffers(1, &buffer_);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
  gl_.BindVertexArray(0);

  // A plain tint samples this single white pixel, so one shader serves both.
  const unsigned char white[] = {255, 255, 255, 255};
  gl_.GenTextures(1, &white_);
  gl_.BindTexture(GL_TEXTURE_2D, white_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

QuadPainter::~QuadPainter() {
  gl_.DeleteTextures(1, &white_);
  gl_.DeleteBuffers(1, &buffer_);
  gl_.DeleteVertexArrays(1, &vertexArray_);
}

void QuadPainter::begin() const {
  program_.use();
  gl_.Uniform1i(picture_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindVertexArray(vertexArray_);
}

void QuadPainter::draw(const glm::mat4& mvp, GLuint texture, const glm::vec4& tint) const {
  gl_.UniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
  gl_.Uniform4fv(tint_, 1, glm::value_ptr(tint));
  gl_.BindTexture(GL_TEXTURE_2D, texture ? texture : white_);
  gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace sg
