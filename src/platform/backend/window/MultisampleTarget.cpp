#include "MultisampleTarget.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace sg {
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

}  // namespace

MultisampleTarget::MultisampleTarget(const GlFunctions& gl, int samples) : gl_(gl) {
  GLint most = 0;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(samples, int(most));
  if (samples_ < 2) {
    samples_ = 0;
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

MultisampleTarget::~MultisampleTarget() { release(); }

void MultisampleTarget::release() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_) gl_.DeleteRenderbuffers(1, &color_);
  if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

// Single-sampled buffers from now on: a copy from them into the window converts any format.
void MultisampleTarget::withoutMultisampling(const std::string& why) {
  log::info("No multisampling: " + why);
  samples_ = 0;
  colorFormat_ = GL_RGBA8;
}

void MultisampleTarget::drawIntoWindow(const std::string& why) {
  log::warning(why +
               ": frames go straight to the window, which has no depth buffer, so near things may "
               "not hide far ones");
  failed_ = true;
}

bool MultisampleTarget::make(glm::ivec2 size) {
  if (!framebuffer_) {
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.GenRenderbuffers(1, &color_);
    gl_.GenRenderbuffers(1, &depth_);
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, color_);
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, colorFormat_, size.x, size.y);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    size_ = size;
    return true;
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  release();
  const std::string buffers = std::to_string(size.x) + "x" + std::to_string(size.y) + " buffer";
  if (samples_ > 0) {
    withoutMultisampling("the driver refused a " + std::to_string(samples_) + "x " + buffers);
    return make(size);
  }
  drawIntoWindow("The driver refused a " + buffers + " to draw into");
  return false;
}

void MultisampleTarget::begin(glm::ivec2 size) {
  drawing_ = !failed_ && (size == size_ || make(size));
  gl_.BindFramebuffer(GL_FRAMEBUFFER, drawing_ ? framebuffer_ : 0);
}

void MultisampleTarget::resolve() {
  if (!drawing_) return;
  drawing_ = false;
  if (!checked_) drainErrors(gl_);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.BlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (checked_) return;
  // Once: a driver that will not resolve into this window would leave it black every frame.
  checked_ = true;
  if (gl_.GetError() == GL_NO_ERROR) return;
  release();
  if (samples_ > 0) {
    withoutMultisampling("the driver does not resolve into the window's buffer");
    checked_ = false;  // the single-sampled buffers' first copy is checked in turn
    return;
  }
  drawIntoWindow("The driver copies no frame into the window");
}

}  // namespace sg
