/*
 * Keeps the marked meshes and pictures of a camera as one flat texture, so they need not be drawn
 * anew while nothing about them changes. flattens tells whether a camera qualifies, and shows
 * whether the texture still matches it. begin records the camera in shown_ and leaves a cleared
 * framebuffer bound; what is drawn before end lands in it, and end copies it to the texture. All
 * of it needs the current GL context.
 */
#include "Backdrop.h"

#include <algorithm>

#include "FrameTarget.h"
#include "Texture.h"
#include "platform/core/Log.h"

namespace sg {
namespace {

// No tolerance is applied: the slightest move makes the kept picture stale.
bool same(const DrawMesh& a, const DrawMesh& b) {
  return a.shape == b.shape && a.model == b.model && a.color == b.color;
}

bool same(const DrawPicture& a, const DrawPicture& b) {
  return a.model == b.model && a.size == b.size && a.tint == b.tint && a.sprite == b.sprite;
}

// Whether the marked things of `things`, in order, are `shown` one for one.
template <class Thing>
bool sameBackdrop(const std::vector<Thing>& things, const std::vector<Thing>& shown) {
  // Counts the matches so far. With A and C marked among A, b, C and shown holding A, C, it ends
  // at 2 and they agree; had shown a third entry, 2 of 3 would reveal that something was removed.
  size_t k = 0;
  for (const Thing& thing : things) {
    if (!thing.backdrop) continue;
    if (k == shown.size() || !same(thing, shown[k])) return false;
    ++k;
  }
  return k == shown.size();
}

template <class Thing>
void copyBackdrop(const std::vector<Thing>& things, std::vector<Thing>& into) {
  into.clear();
  for (const Thing& thing : things)
    if (thing.backdrop) into.push_back(thing);
}

}  // namespace

Backdrop::Backdrop(const GlFunctions& gl, AntiAliasing aa) : gl_(gl) {
  if (aa != AntiAliasing::Msaa) return;
  GLint most = 0;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &most);
  // Asking for more samples than GL_MAX_SAMPLES is a GL error, so the driver's limit caps the
  // count.
  samples_ = std::min(FrameTarget::kSamples, int(most));
  if (samples_ < 2) samples_ = 0;
}

// Deletes GL objects, so the context must still be current here.
Backdrop::~Backdrop() {
  releaseDrawing();
  clear();
}

bool Backdrop::flattens(const CameraView& camera) {
  // Without an opaque clear, what was drawn before this camera would show through, and a kept
  // picture cannot contain that.
  if (!camera.clear || camera.clearColor.a < 1.0f) return false;
  return std::any_of(camera.meshes.begin(), camera.meshes.end(),
                     [](const DrawMesh& m) { return m.backdrop; }) ||
         std::any_of(camera.pictures.begin(), camera.pictures.end(),
                     [](const DrawPicture& p) { return p.backdrop; });
}

bool Backdrop::shows(const CameraView& camera, glm::ivec2 size) const {
  return texture_ && size == size_ && camera.view == shown_.view && camera.fovY == shown_.fovY &&
         camera.nearZ == shown_.nearZ && camera.farZ == shown_.farZ &&
         camera.clearColor == shown_.clearColor && sameBackdrop(camera.meshes, shown_.meshes) &&
         sameBackdrop(camera.pictures, shown_.pictures);
}

// Zeroing the names makes a repeated call harmless, as when the destructor follows a failed begin.
void Backdrop::clear() {
  if (resolved_) gl_.DeleteFramebuffers(1, &resolved_);
  if (texture_) gl_.DeleteTextures(1, &texture_);
  texture_ = resolved_ = 0;
  size_ = glm::ivec2(0);
}

// The drawing buffers serve only from begin to end. At 1080x1920 with 4 samples of 4 bytes, the
// colour alone takes about 33 MB.
void Backdrop::releaseDrawing() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_) gl_.DeleteRenderbuffers(1, &color_);
  if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
}

bool Backdrop::begin(const CameraView& camera, glm::ivec2 size) {
  clear();
  // These are the values shows compares. A new camera value that affects the picture must be added
  // in both places.
  shown_.view = camera.view;
  shown_.fovY = camera.fovY;
  shown_.nearZ = camera.nearZ;
  shown_.farZ = camera.farZ;
  shown_.clearColor = camera.clearColor;
  copyBackdrop(camera.meshes, shown_.meshes);
  copyBackdrop(camera.pictures, shown_.pictures);
  // The picture, and the framebuffer the drawing is resolved (or copied) into.
  gl_.GenTextures(1, &texture_);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  Texture::finish(gl_, false);
  gl_.GenFramebuffers(1, &resolved_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, resolved_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  // The check looks at the framebuffer bound now, so it must run before the next one is bound.
  bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The buffers it is drawn in, with depth, and as many samples as the frames have.
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.GenRenderbuffers(1, &color_);
  gl_.GenRenderbuffers(1, &depth_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  attachRenderbuffer(gl_, color_, GL_COLOR_ATTACHMENT0, samples_, GL_RGBA8, size);
  attachRenderbuffer(gl_, depth_, GL_DEPTH_ATTACHMENT, samples_, GL_DEPTH_COMPONENT24, size);
  complete = complete && gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) {
    log::info(
        "The backdrop is drawn with the rest of each frame: the driver refused buffers to draw it into");
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    releaseDrawing();
    // shown_ keeps its copied lists, but with texture_ at 0 shows answers false.
    clear();
    return false;
  }
  size_ = size;
  gl_.Viewport(0, 0, size.x, size.y);
  const glm::vec4& c = camera.clearColor;
  gl_.ClearColor(c.r, c.g, c.b, c.a);
  // Clearing obeys the depth mask; had earlier drawing left it off, the new depth buffer would
  // stay uncleared.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void Backdrop::end() {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
  // OpenGL ES resolves multisampled buffers only between identical rectangles, so both sides use
  // the same corners. Depth is not copied, as only the colours are kept.
  gl_.BlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  releaseDrawing();
}

}  // namespace sg
