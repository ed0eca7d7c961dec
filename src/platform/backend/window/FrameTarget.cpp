#include "FrameTarget.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace sg {

void attachRenderbuffer(const GlFunctions& gl, GLuint renderbuffer, GLenum attachment, int samples,
                        GLenum format, glm::ivec2 size) {
  gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
  gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
}
namespace {

// Desktop GL names the window's back buffer so; OpenGL ES says GL_BACK.
constexpr GLenum kBackLeft = 0x0402;

// Clears the error flags, so that the next check sees only what follows (a lost context keeps raising one).
void drainErrors(const GlFunctions& gl) {
  for (int i = 0; i < 8 && gl.GetError() != GL_NO_ERROR; ++i) {
  }
}

// The multisampled colour format a resolve into the window's buffer accepts (the same channel sizes),
// or 0 when none does.
GLenum windowFormat(const GlFunctions& gl, GLint (&bits)[4]) {
  const GLenum channels[4] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                              GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  drainErrors(gl);
  for (int i = 0; i < 4; ++i) {
    gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, channels[i], &bits[i]);
    if (gl.GetError() != GL_NO_ERROR)
      gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, kBackLeft, channels[i], &bits[i]);
  }
  drainErrors(gl);
  if (bits[0] == 8 && bits[1] == 8 && bits[2] == 8)
    return bits[3] == 8 ? GL_RGBA8 : bits[3] == 0 ? GL_RGB8 : 0;
  if (bits[0] == 5 && bits[1] == 6 && bits[2] == 5 && bits[3] == 0) return GL_RGB565;
  return 0;
}

// Where the brightness of neighbouring pixels changes sharply, blends along the edge's direction: two
// taps either way along it, or only the inner two where the outer ones reach past the edge's
// neighbourhood. Flat regions (most of the frame) take the early way out after five lookups.
const char* kFxaa = R"(
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec3 centre = texture(uFrame, uv).rgb;
  float m = luma(centre);
  float nw = luma(texture(uFrame, uv + vec2(-1.0, 1.0) * uTexel).rgb);
  float ne = luma(texture(uFrame, uv + vec2(1.0, 1.0) * uTexel).rgb);
  float sw = luma(texture(uFrame, uv + vec2(-1.0, -1.0) * uTexel).rgb);
  float se = luma(texture(uFrame, uv + vec2(1.0, -1.0) * uTexel).rgb);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.0312, hi * 0.125)) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  vec2 along = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0) * uTexel;
  vec3 inner = 0.5 * (texture(uFrame, uv - along * (1.0 / 6.0)).rgb + texture(uFrame, uv + along * (1.0 / 6.0)).rgb);
  vec3 outer = 0.5 * inner + 0.25 * (texture(uFrame, uv - along * 0.5).rgb + texture(uFrame, uv + along * 0.5).rgb);
  float l = luma(outer);
  fragColor = vec4(l < lo || l > hi ? inner : outer, 1.0);
}
)";

}  // namespace

// The post pass: its program and the empty vertex array a draw needs bound.
class FrameTarget::FxaaPass {
 public:
  FxaaPass(const GlFunctions& gl, bool es)
      : gl_(gl),
        program_(gl, es, ShaderProgram::kFullScreen, kFxaa),
        frame_(program_.uniform("uFrame")),
        texel_(program_.uniform("uTexel")) {
    gl_.GenVertexArrays(1, &vertexArray_);
  }
  ~FxaaPass() { gl_.DeleteVertexArrays(1, &vertexArray_); }
  FxaaPass(const FxaaPass&) = delete;
  FxaaPass& operator=(const FxaaPass&) = delete;

  // Draws `texture`, of `size` pixels, into the bound framebuffer of the same size.
  void draw(GLuint texture, glm::ivec2 size) const {
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_CULL_FACE);
    gl_.Viewport(0, 0, size.x, size.y);
    program_.use();
    gl_.Uniform1i(frame_, 0);
    const GLfloat texel[2] = {1.0f / float(size.x), 1.0f / float(size.y)};
    gl_.Uniform2fv(texel_, 1, texel);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    gl_.BindVertexArray(vertexArray_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
  }

 private:
  const GlFunctions& gl_;
  ShaderProgram program_;
  GLint frame_, texel_;
  GLuint vertexArray_ = 0;
};

FrameTarget::FrameTarget(const GlFunctions& gl, bool es, AntiAliasing aa) : gl_(gl), es_(es), aa_(aa) {
  if (aa_ != AntiAliasing::Msaa) return;
  GLint most = 0;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(kSamples, int(most));
  if (samples_ < 2) {
    withoutMultisampling("the driver offers " + std::to_string(most) + " samples");
    return;
  }
  GLint bits[4] = {0, 0, 0, 0};
  colorFormat_ = windowFormat(gl_, bits);
  if (!colorFormat_) {
    withoutMultisampling("the window's buffer has " + std::to_string(bits[0]) + "/" +
                         std::to_string(bits[1]) + "/" + std::to_string(bits[2]) + "/" +
                         std::to_string(bits[3]) +
                         " colour bits, which no multisampled buffer resolves into");
  }
}

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_)
    aa_ == AntiAliasing::Fxaa ? gl_.DeleteTextures(1, &color_) : gl_.DeleteRenderbuffers(1, &color_);
  if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

std::size_t FrameTarget::bytes() const {
  if (!framebuffer_) return 0;
  const std::size_t pixels = std::size_t(size_.x) * std::size_t(size_.y) * std::size_t(std::max(1, samples_));
  return pixels * (4 + 4);
}

// Single-sampled buffers from now on: a copy from them into the window converts any format.
void FrameTarget::withoutMultisampling(const std::string& why) {
  log::info(std::string(aa_ == AntiAliasing::Fxaa ? "No FXAA: " : "No multisampling: ") + why);
  aa_ = AntiAliasing::Off;
  samples_ = 0;
  colorFormat_ = GL_RGBA8;
}

void FrameTarget::drawIntoWindow(const std::string& why) {
  log::warning(why +
               ": frames go straight to the window, which has no depth buffer, so near things may "
               "not hide far ones");
  failed_ = true;
}

bool FrameTarget::make(glm::ivec2 size) {
  const bool texture = aa_ == AntiAliasing::Fxaa;
  if (!framebuffer_) {
    gl_.GenFramebuffers(1, &framebuffer_);
    texture ? gl_.GenTextures(1, &color_) : gl_.GenRenderbuffers(1, &color_);
    gl_.GenRenderbuffers(1, &depth_);
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (texture) {
    // Filtered, so the pass's taps between pixels blend their neighbours.
    gl_.BindTexture(GL_TEXTURE_2D, color_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  } else {
    attachRenderbuffer(gl_, color_, GL_COLOR_ATTACHMENT0, samples_, colorFormat_, size);
  }
  attachRenderbuffer(gl_, depth_, GL_DEPTH_ATTACHMENT, samples_, GL_DEPTH_COMPONENT24, size);
  bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete && texture && !fxaa_) {
    try {
      fxaa_ = std::make_unique<FxaaPass>(gl_, es_);
    } catch (const std::exception& e) {
      log::info(std::string("The FXAA pass does not build: ") + e.what());
      complete = false;
    }
  }
  if (complete) {
    size_ = size;
    return true;
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  release();
  const std::string buffers = std::to_string(size.x) + "x" + std::to_string(size.y) + " buffer";
  if (aa_ != AntiAliasing::Off) {
    withoutMultisampling(texture ? "the driver refused a " + buffers + " in a texture"
                                 : "the driver refused a " + std::to_string(samples_) + "x " + buffers);
    return make(size);
  }
  drawIntoWindow("The driver refused a " + buffers + " to draw into");
  return false;
}

void FrameTarget::begin(glm::ivec2 size) {
  drawing_ = !failed_ && (size == size_ || make(size));
  gl_.BindFramebuffer(GL_FRAMEBUFFER, drawing_ ? framebuffer_ : 0);
}

void FrameTarget::resolve() {
  if (!drawing_) return;
  drawing_ = false;
  if (!checked_) drainErrors(gl_);
  if (aa_ == AntiAliasing::Fxaa) {
    GLint viewport[4];
    gl_.GetIntegerv(GL_VIEWPORT, viewport);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    fxaa_->draw(color_, size_);
    gl_.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  } else {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.BlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  if (checked_) return;
  // Once: a driver that will not hand frames to this window would leave it black every frame.
  checked_ = true;
  if (gl_.GetError() == GL_NO_ERROR) return;
  release();
  if (aa_ != AntiAliasing::Off) {
    withoutMultisampling("the driver does not hand the frame to the window's buffer");
    checked_ = false;  // the single-sampled buffers' first copy is checked in turn
    return;
  }
  drawIntoWindow("The driver copies no frame into the window");
}

}  // namespace sg
