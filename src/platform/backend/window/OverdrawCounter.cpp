/*
 * Draws a frame's fragments into an offscreen texture as additive counts, then averages them on
 * the CPU or paints them as colours over the window. begin() comes first and makes the buffers
 * again only when the size changes; perPixel() and show() both read the texture it left, and both
 * end with the window's framebuffer bound. Without a framebuffer, perPixel() gives 0 and show()
 * draws nothing.
 */
#include "OverdrawCounter.h"

#include <vector>

#include "FrameTarget.h"
#include "platform/core/Log.h"

namespace sg {
namespace {

// A texel holding 3/255 gives about 3.0; adding 0.5 before the cut to int absorbs rounding, so it
// picks entry 3, yellow. A count of 12 is held to 8, the last entry.
const char* kHeat = R"(
uniform sampler2D uCounts;
out vec4 fragColor;
const vec3 kHeat[9] = vec3[9](vec3(0.0), vec3(0.08, 0.12, 0.55), vec3(0.1, 0.65, 0.2), vec3(0.95, 0.9, 0.1),
                              vec3(1.0, 0.55, 0.0), vec3(0.9, 0.1, 0.1), vec3(0.85, 0.1, 0.75),
                              vec3(0.85, 0.1, 0.75), vec3(1.0));
void main() {
  float count = texelFetch(uCounts, ivec2(gl_FragCoord.xy), 0).r * 255.0;
  fragColor = vec4(kHeat[int(min(count + 0.5, 8.0))], 1.0);
}
)";

}  // namespace

OverdrawCounter::OverdrawCounter(const GlFunctions& gl, bool es) : gl_(gl), es_(es) {}

OverdrawCounter::~OverdrawCounter() {
  release();
  if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
}

void OverdrawCounter::release() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (counts_) gl_.DeleteTextures(1, &counts_);
  if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
  // A zero size makes the next begin() build the buffers again, also after a refusal.
  framebuffer_ = counts_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

bool OverdrawCounter::begin(glm::ivec2 size) {
  if (size != size_) {
    release();
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.GenTextures(1, &counts_);
    gl_.GenRenderbuffers(1, &depth_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.BindTexture(GL_TEXTURE_2D, counts_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with a single level the texture would be
    // incomplete and show() could not read it.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, counts_, 0);
    attachRenderbuffer(gl_, depth_, GL_DEPTH_ATTACHMENT, 0, GL_DEPTH_COMPONENT24, size);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::warning("The driver refused a buffer to count fragments in: overdraw is not counted");
      gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
      release();
      return false;
    }
    size_ = size;
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.Viewport(0, 0, size.x, size.y);
  gl_.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  // glClear leaves depth untouched while the depth mask is off.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl_.BlendFunc(GL_ONE, GL_ONE);
  return true;
}

double OverdrawCounter::perPixel() const {
  if (!framebuffer_) return 0.0;
  std::vector<unsigned char> pixels(std::size_t(size_.x) * std::size_t(size_.y) * 4);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_.ReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  double fragments = 0.0;
  // Red alone is summed, as each channel holds the same count: two pixels with 1 and 3 give 4 / 2
  // = 2.0.
  for (std::size_t i = 0; i < pixels.size(); i += 4) fragments += pixels[i];
  return fragments / (double(size_.x) * double(size_.y));
}

void OverdrawCounter::show() {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!framebuffer_) return;
  if (!heat_) {
    heat_ = std::make_unique<ShaderProgram>(gl_, es_, ShaderProgram::kFullScreen, kHeat);
    gl_.GenVertexArrays(1, &vertexArray_);
  }
  // Left on, the additive blending from begin() would add the heat colours to what the window
  // already shows.
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Viewport(0, 0, size_.x, size_.y);
  heat_->use();
  gl_.Uniform1i(heat_->uniform("uCounts"), 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, counts_);
  gl_.BindVertexArray(vertexArray_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.BindVertexArray(0);
}

}  // namespace sg
