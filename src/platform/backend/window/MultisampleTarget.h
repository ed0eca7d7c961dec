#pragma once
// Where a frame is drawn before the window shows it: a multisampled colour and depth buffer of the
// drawable's size, resolved into the window's own single-sampled colour buffer. A window asked for
// multisampling itself costs far more on software GL (llvmpipe, 540x960: about 32 MB more and a start
// about 150 ms slower, against 16 MB for these two buffers), and a phone's driver resolves the same way
// underneath. The window needs no depth buffer of its own: the depth is here.
#include <glm/vec2.hpp>
#include <string>

#include "GlFunctions.h"

namespace sg {

class MultisampleTarget {
 public:
  // Needs the context current; `samples` is the most asked for (the driver's limit may be lower).
  MultisampleTarget(const GlFunctions& gl, int samples);
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Binds the buffers for drawing a frame of `size` drawable pixels, made again when the size changed.
  // Where the driver refuses multisampled buffers, single-sampled ones take their place (the frame
  // still needs a depth buffer); where it refuses those too, the window's buffer is bound.
  void begin(glm::ivec2 size);
  // Copies the frame into the window's buffer and leaves that bound, for drawing on top, the swap and
  // screenshots. The scissor test must be off: it clips the copy too.
  void resolve();
  // Samples per pixel the frames get: 0 when they are drawn without multisampling.
  int samples() const { return samples_; }

 private:
  bool make(glm::ivec2 size);
  void release();
  void withoutMultisampling(const std::string& why);
  void drawIntoWindow(const std::string& why);

  const GlFunctions& gl_;
  int samples_ = 0;
  GLenum colorFormat_ = GL_RGBA8;  // multisampled: the window's format, as a resolve needs
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  glm::ivec2 size_{0};
  bool failed_ = false;   // the driver made no buffers at all: frames go straight into the window
  bool drawing_ = false;  // begin() bound the buffers; resolve() copies them
  bool checked_ = false;  // the first resolve was checked for errors
};

}  // namespace sg
