#include "QuadPainter.h"

namespace sg {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
out vec2 vUv;
out vec4 vTint;
void main() {
  vUv = aUv;
  vTint = aTint;
  gl_Position = aPosition;
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv) * vTint; }
)";

// Corners of the unit quad as two triangles, x, y, u, v; v = 0 is the picture's first (top) row.
constexpr float kCorners[6][4] = {{-0.5f, -0.5f, 0.0f, 1.0f}, {0.5f, -0.5f, 1.0f, 1.0f},
                                  {-0.5f, 0.5f, 0.0f, 0.0f},  {-0.5f, 0.5f, 0.0f, 0.0f},
                                  {0.5f, -0.5f, 1.0f, 1.0f},  {0.5f, 0.5f, 1.0f, 0.0f}};

}  // namespace

QuadPainter::QuadPainter(const GlFunctions& gl, bool es, RenderStats& stats)
    : gl_(gl), stats_(stats), program_(gl, es, kVertex, kFragment), picture_(program_.uniform("uPicture")) {
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.GenBuffers(1, &buffer_);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, tint)));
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

void QuadPainter::draw(const glm::mat4& mvp, GLuint texture, const glm::vec4& tint) {
  if (!texture) texture = white_;
  if (texture != texture_) flush();
  texture_ = texture;
  for (const auto& c : kCorners)
    vertices_.push_back({mvp * glm::vec4(c[0], c[1], 0.0f, 1.0f), {c[2], c[3]}, tint});
}

void QuadPainter::flush() {
  if (vertices_.empty()) return;
  // Loading a picture or a text between the quads may have bound others.
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  stats_.drawCalls += 1;
  stats_.triangles += GLsizei(vertices_.size()) / 3;
  vertices_.clear();
}

}  // namespace sg
