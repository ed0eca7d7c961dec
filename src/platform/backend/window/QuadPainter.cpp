#include "QuadPainter.h"

#include <string>

#include "OverdrawCounter.h"

namespace sg {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
layout(location = 3) in float aSource;
layout(location = 4) in vec2 aShade;
out vec2 vUv;
out vec4 vTint;
flat out float vSource;
flat out vec2 vShade;
void main() {
  vUv = aUv;
  vTint = aTint;
  vSource = aSource;
  vShade = aShade;
  gl_Position = aPosition;
}
)";

// The units' samplers are indexed by constants only (as GLSL ES 3.0 asks). Every quad's vertices give one
// source, so all the pixels of a triangle take the same branch and the texture lookup's mipmap level is
// as well defined as outside a branch. A software renderer runs every branch for every pixel all the
// same (masked), so the shader samples each unit in one place, and a run is drawn by a program that
// samples only the units its quads use (SAMPLES_* below): a picture drawn from its full-size level alone
// is sampled with its level of detail biased far below the full size's, which clamps to that level (and
// its magnification filter), as a texture without mipmaps would draw it.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vTint;
flat in float vSource;
flat in vec2 vShade;
uniform sampler2D uPictures[2];
uniform sampler2D uText;
out vec4 fragColor;
void main() {
  int source = int(vSource + 0.5);
  float bias = source == 2 || source == 3 ? -1000.0 : 0.0;
  vec4 texel = vec4(1.0);
#if SAMPLES_PICTURE_0
  if (source == 0 || source == 2) texel = texture(uPictures[0], vUv, bias);
#endif
#if SAMPLES_PICTURE_1
  if (source == 1 || source == 3) texel = texture(uPictures[1], vUv, bias);
#endif
#if SAMPLES_TEXT
  if (source == 4) texel = texture(uText, vUv);
#endif
  vec4 tinted = texel * vTint;
  // A shaded picture blends towards its luma (sRGB's weights), then towards white, as Shade does for
  // meshes.
  float grey = dot(tinted.rgb, vec3(0.2126, 0.7152, 0.0722));
  fragColor = vec4(mix(mix(vec3(grey), tinted.rgb, vShade.x), vec3(1.0), vShade.y), tinted.a);
}
)";

// The fragment shader of a program that samples the units in `units` (bit n: unit n, pictures' then
// texts').
std::string fragmentSampling(unsigned units) {
  std::string defines;
  for (const char* name : {"SAMPLES_PICTURE_0", "SAMPLES_PICTURE_1", "SAMPLES_TEXT"}) {
    defines.append("#define ").append(name).append(units & 1u ? " 1\n" : " 0\n");
    units >>= 1;
  }
  return defines + kFragment;
}

static_assert(QuadPainter::kPictureUnits == 2 && QuadPainter::kTextUnits == 1, "the fragment shader's units");

// Corners of a quad as two triangles: which end of the part's x and y (0 the start, 1 the end), read from
// the picture's top left; the unit quad's +y is the picture's top.
constexpr int kCorners[6][2] = {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1}, {1, 0}};
constexpr glm::vec4 kWhole{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

QuadPainter::QuadPainter(const GlFunctions& gl, bool es, RenderStats& stats)
    : gl_(gl), es_(es), stats_(stats) {
  program(kAllUnits);  // the one every run could use: a shader that does not build fails here
  forgetTextures();
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.GenBuffers(1, &buffer_);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl_.floatAttribute(0, 4, sizeof(Vertex), offsetof(Vertex, position));
  gl_.floatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
  gl_.floatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, tint));
  gl_.floatAttribute(3, 1, sizeof(Vertex), offsetof(Vertex, source));
  gl_.floatAttribute(4, 2, sizeof(Vertex), offsetof(Vertex, shade));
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

const ShaderProgram& QuadPainter::program(unsigned units) {
  std::unique_ptr<ShaderProgram>& made = programs_[units];
  if (made) return *made;
  made = std::make_unique<ShaderProgram>(gl_, es_, kVertex, fragmentSampling(units).c_str());
  // Samplers keep their units in the program: set once.
  made->use();
  for (int unit = 0; unit < kPictureUnits + kTextUnits; ++unit) {
    const bool picture = unit < kPictureUnits;
    const std::string name = picture ? "uPictures[" + std::to_string(unit) + "]" : "uText";
    gl_.Uniform1i(made->uniform(name.c_str()), kFirstUnit + unit);  // -1, ignored, where not sampled
  }
  using_ = kNoProgram;  // made->use() bound it, but a run's program is chosen at its flush
  return *made;
}

void QuadPainter::begin() {
  if (countingOn_) counting_->use();
  using_ = kNoProgram;
  // Nothing between here and the run's flushes binds vertex arrays or buffers (pictures and texts that
  // load meanwhile only bind textures).
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
}

template <size_t N>
int QuadPainter::unitFor(GLuint texture, std::array<GLuint, N>& waiting, const GLuint* bound) {
  int free = -1;
  for (int unit = 0; unit < int(N); ++unit) {
    if (waiting[unit] == texture) return unit;
    if (!waiting[unit] && (free < 0 || bound[unit] == texture)) free = unit;
  }
  if (free < 0) {
    flush();
    free = 0;
    for (int unit = 0; unit < int(N); ++unit)
      if (bound[unit] == texture) free = unit;
  }
  waiting[free] = texture;
  return free;
}

void QuadPainter::add(const glm::mat4& mvp, const glm::vec4& part, const glm::vec4& uv, const glm::vec4& tint,
                      float source, glm::vec2 shade) {
  for (const auto& c : kCorners) {
    const glm::vec2 at{c[0] ? part.z : part.x, c[1] ? part.w : part.y};
    vertices_.push_back({mvp * glm::vec4(at.x - 0.5f, 0.5f - at.y, 0.0f, 1.0f),
                         {c[0] ? uv.z : uv.x, c[1] ? uv.w : uv.y},
                         tint,
                         source,
                         shade});
  }
}

void QuadPainter::endRunBefore([[maybe_unused]] Holds kind) {
#ifndef __EMSCRIPTEN__  // in the browser a draw call costs the page's script more than the pixels cost
  if (holds_ != Holds::Nothing && holds_ != kind) flush();
#endif
}

void QuadPainter::draw(const glm::mat4& mvp, const SpriteRegion& sprite, const glm::vec4& tint,
                       glm::vec2 shade) {
  if (!sprite.texture) return add(mvp, kWhole, kWhole, tint, kPlain, shade);
  endRunBefore(Holds::Pictures);
  const int unit = unitFor(sprite.texture, pictures_, bound_.data());
  holds_ = Holds::Pictures;
  add(mvp, sprite.part, sprite.uv, tint, float((sprite.fullLevel ? kFullLevel : kPicture) + unit), shade);
}

void QuadPainter::drawText(const glm::mat4& mvp, GLuint texture, const glm::vec4& uv, const glm::vec4& tint) {
  if (!texture) return;
  endRunBefore(Holds::Texts);
  const int unit = unitFor(texture, texts_, bound_.data() + kPictureUnits);
  holds_ = Holds::Texts;
  add(mvp, kWhole, uv, tint, float(kText + unit), {1.0f, 0.0f});
}

void QuadPainter::flush() {
  if (vertices_.empty()) return;
  unsigned units = 0;
  for (int unit = 0; unit < kPictureUnits + kTextUnits; ++unit)
    if (unit < kPictureUnits ? pictures_[size_t(unit)] : texts_[size_t(unit - kPictureUnits)])
      units |= 1u << unit;
  if (!countingOn_ && using_ != units) {
    program(units).use();
    using_ = units;
  }
  holds_ = Holds::Nothing;
  // Each unit gets the texture its quads sample; one that none samples keeps what it has, or gets the
  // single white pixel when that is not known (it might be a texture freed since).
  bool switched = false;
  for (int unit = 0; unit < kPictureUnits + kTextUnits; ++unit) {
    GLuint& waiting = unit < kPictureUnits ? pictures_[size_t(unit)] : texts_[size_t(unit - kPictureUnits)];
    const GLuint texture = waiting                            ? waiting
                           : bound_[size_t(unit)] == kUnknown ? white_
                                                              : bound_[size_t(unit)];
    waiting = 0;
    if (texture == bound_[size_t(unit)]) continue;
    gl_.ActiveTexture(GLenum(GL_TEXTURE0 + kFirstUnit + unit));
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    bound_[size_t(unit)] = texture;
    switched = true;
  }
  if (switched) gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  stats_.drawCalls += 1;
  stats_.triangles += GLsizei(vertices_.size()) / 3;
  vertices_.clear();
}

}  // namespace sg
