#pragma once
// A camera's backdrop drawn once into a picture of the stage's size, which every later frame shows as a
// single opaque quad, or copies in as it is: the sky, the ground and the see-through pictures standing on it
// cost one fragment a pixel instead of one for each layer, and their own pictures can go once they are drawn
// in. The backdrop is what the scene marks so (DrawMesh::backdrop, DrawPicture::backdrop): things that stand
// still behind the rest. Its solid things keep hiding what passes behind them (their depth is drawn each
// frame, with no colour); its see-through ones show beneath everything else. It is drawn again when it
// changes, the camera moves or the stage's size changes.
#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

#include "AntiAliasing.h"
#include "GlFunctions.h"
#include "platform/render/DrawList.h"

namespace sg {

class Backdrop {
 public:
  // Needs the context current; the backdrop is antialiased as `aa` says (multisampled, or not).
  Backdrop(const GlFunctions& gl, AntiAliasing aa);
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // Whether `camera` has a backdrop that can be flattened: some of its things are marked, and it clears
  // to an opaque colour (the picture covers what a camera that does not clear would keep).
  static bool flattens(const CameraView& camera);
  // Whether the picture held shows `camera`'s backdrop at `size` pixels.
  bool shows(const CameraView& camera, glm::ivec2 size) const;
  // Binds buffers of `size` pixels to draw `camera`'s backdrop into, cleared to its colour, with the
  // viewport over them; false, with the window's buffer bound and the picture gone, when the driver
  // refuses them.
  bool begin(const CameraView& camera, glm::ivec2 size);
  // Keeps what was drawn since begin() as the picture, and frees the buffers only drawing needed.
  void end();
  // The picture, its first row at the bottom; 0 while there is none.
  GLuint texture() const { return texture_; }
  // A framebuffer that reads the picture, for copying it; 0 while there is none.
  GLuint framebuffer() const { return texture_ ? resolved_ : 0; }
  // The picture's size in pixels.
  glm::ivec2 size() const { return size_; }
  // Bytes the picture holds on the GPU.
  std::size_t bytes() const { return texture_ ? std::size_t(size_.x) * std::size_t(size_.y) * 4 : 0; }
  // Forgets the picture, so that the next frame draws it again.
  void clear();

 private:
  void releaseDrawing();

  const GlFunctions& gl_;
  int samples_ = 0;
  GLuint texture_ = 0, resolved_ = 0;               // the picture, and a framebuffer it is attached to
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;  // only while drawing
  glm::ivec2 size_{0};
  // What the picture shows: the camera as it was drawn, with its backdrop things alone.
  CameraView shown_;
};

}  // namespace sg
