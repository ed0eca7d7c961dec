#pragma once
// Where the scene is drawn before the window shows it: colour and depth buffers of the drawable's size,
// handed to the window's own single-sampled colour buffer as the antialiasing in use asks (AntiAliasing):
// 4x multisampled and resolved, or single-sampled and copied, or single-sampled in a texture that a
// full-screen FXAA pass draws into the window. A window asked for multisampling itself costs far more
// on software GL (llvmpipe, 540x960: about 32 MB more and a start about 150 ms slower, against 16 MB
// for the multisampled buffers), and a phone's driver resolves the same way underneath. The window needs
// no depth buffer of its own: the depth is here.
#include <cstddef>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "AntiAliasing.h"
#include "GlFunctions.h"
#include "ShaderProgram.h"

namespace sg {

// Gives `renderbuffer` storage of `format` for `samples` samples (0: one) at `size` and attaches it to
// the bound framebuffer at `attachment`, leaving no renderbuffer bound.
void attachRenderbuffer(const GlFunctions& gl, GLuint renderbuffer, GLenum attachment, int samples,
                        GLenum format, glm::ivec2 size);

class FrameTarget {
 public:
  // Samples a pixel with multisampling; fewer where the driver offers fewer.
  static constexpr int kSamples = 4;

  // Needs the context current; `es` tells the shading language of the FXAA pass.
  FrameTarget(const GlFunctions& gl, bool es, AntiAliasing aa);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Binds the buffers for drawing a frame of `size` drawable pixels, made again when the size changed.
  // Where the driver refuses multisampled buffers, or a texture to draw into, single-sampled buffers
  // take their place (the frame still needs a depth buffer); where it refuses those too, the window's
  // buffer is bound.
  void begin(glm::ivec2 size);
  // Hands the frame to the window's buffer and leaves that bound, for drawing on top, the swap and
  // screenshots; the viewport is as it was. The scissor test must be off: it clips the copy too.
  void resolve();
  // The framebuffer begin() bound: the frame's buffers, or the window's (0) where there are none.
  GLuint framebuffer() const { return drawing_ ? framebuffer_ : 0; }
  // What the frames get: multisampling falls back to none where the driver refuses it.
  AntiAliasing antiAliasing() const { return aa_; }
  // Samples per pixel the frames get: 0 when they are drawn without multisampling.
  int samples() const { return samples_; }
  // Bytes the buffers hold on the GPU (depth counted as 4 bytes a sample).
  std::size_t bytes() const;

 private:
  class FxaaPass;

  bool make(glm::ivec2 size);
  void release();
  void withoutMultisampling(const std::string& why);
  void drawIntoWindow(const std::string& why);

  const GlFunctions& gl_;
  bool es_;
  AntiAliasing aa_;
  int samples_ = 0;
  GLenum colorFormat_ = GL_RGBA8;  // multisampled: the window's format, as a resolve needs
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;  // a renderbuffer, or with FXAA a texture
  GLuint depth_ = 0;
  glm::ivec2 size_{0};
  std::unique_ptr<FxaaPass> fxaa_;  // made with the first buffers FXAA reads
  bool failed_ = false;             // the driver made no buffers at all: frames go straight into the window
  bool drawing_ = false;            // begin() bound the buffers; resolve() copies them
  bool checked_ = false;            // the first resolve was checked for errors
};

}  // namespace sg
