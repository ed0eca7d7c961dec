#include "QuadPainter.h"

#include "OverdrawCounter.h"

namespace sg {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
layout(location = 3) in float aSource;
out vec2 vUv;
out vec4 vTint;
flat out float vSource;
void main() {
  vUv = aUv;
  vTint = aTint;
  vSource = aSource;
  gl_Position = aPosition;
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vTint;
flat in float vSource;
uniform sampler2D uPicture;
uniform sampler2D uText;
out vec4 fragColor;
void main() {
  // Every quad's vertices give one source, so all the pixels of a triangle take the same branch and
  // the texture lookup's mipmap level is as well defined as outside a branch; each pixel samples only
  // what it shows. 3 is the picture from its full-size level alone, as a texture without mipmaps would
  // draw it.
  vec4 texel;
  if (vSource < 0.5) {
    texel = texture(uPicture, vUv);
  } else if (vSource < 1.5) {
    texel = texture(uText, vUv);
  } else if (vSource < 2.5) {
    texel = vec4(1.0);
  } else {
    texel = textureLod(uPicture, vUv, 0.0);
  }
  fragColor = texel * vTint;
}
)";

// Corners of a quad as two triangles: which end of the part's x and y (0 the start, 1 the end), read from
// the picture's top left; the unit quad's +y is the picture's top.
constexpr int kCorners[6][2] = {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1}, {1, 0}};
constexpr glm::vec4 kWhole{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

QuadPainter::QuadPainter(const GlFunctions& gl, bool es, RenderStats& stats)
    : gl_(gl),
      es_(es),
      stats_(stats),
      program_(gl, es, kVertex, kFragment),
      picture_(program_.uniform("uPicture")),
      text_(program_.uniform("uText")) {
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.GenBuffers(1, &buffer_);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl_.floatAttribute(0, 4, sizeof(Vertex), offsetof(Vertex, position));
  gl_.floatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
  gl_.floatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, tint));
  gl_.floatAttribute(3, 1, sizeof(Vertex), offsetof(Vertex, source));
  gl_.BindVertexArray(0);

  // A unit that no quad of a run samples is bound to this single white pixel.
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

void QuadPainter::setCounting(bool counting) {
  countingOn_ = counting;
  if (counting && !counting_)
    counting_ = std::make_unique<ShaderProgram>(gl_, es_, kVertex, OverdrawCounter::kFragment);
}

void QuadPainter::begin() const {
  if (countingOn_) {
    counting_->use();
    gl_.BindVertexArray(vertexArray_);
    return;
  }
  program_.use();
  gl_.Uniform1i(picture_, 0);
  gl_.Uniform1i(text_, 1);
  gl_.BindVertexArray(vertexArray_);
}

void QuadPainter::add(const glm::mat4& mvp, const glm::vec4& part, const glm::vec4& uv, const glm::vec4& tint,
                      float source) {
  for (const auto& c : kCorners) {
    const glm::vec2 at{c[0] ? part.z : part.x, c[1] ? part.w : part.y};
    vertices_.push_back({mvp * glm::vec4(at.x - 0.5f, 0.5f - at.y, 0.0f, 1.0f),
                         {c[0] ? uv.z : uv.x, c[1] ? uv.w : uv.y},
                         tint,
                         source});
  }
}

void QuadPainter::draw(const glm::mat4& mvp, const SpriteRegion& sprite, const glm::vec4& tint) {
  if (!sprite.texture) return add(mvp, kWhole, kWhole, tint, 2.0f);
  if (pictureTexture_ && sprite.texture != pictureTexture_) flush();
  pictureTexture_ = sprite.texture;
  add(mvp, sprite.part, sprite.uv, tint, sprite.fullLevel ? 3.0f : 0.0f);
}

void QuadPainter::drawText(const glm::mat4& mvp, GLuint texture, const glm::vec4& uv, const glm::vec4& tint) {
  if (!texture) return;
  if (textTexture_ && texture != textTexture_) flush();
  textTexture_ = texture;
  add(mvp, kWhole, uv, tint, 1.0f);
}

void QuadPainter::flush() {
  if (vertices_.empty()) return;
  // Loading a picture or a text between the quads may have bound others.
  gl_.ActiveTexture(GL_TEXTURE1);
  gl_.BindTexture(GL_TEXTURE_2D, textTexture_ ? textTexture_ : white_);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, pictureTexture_ ? pictureTexture_ : white_);
  pictureTexture_ = textTexture_ = 0;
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
