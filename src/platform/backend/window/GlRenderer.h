#pragma once
// Draws one frame's DrawList with GL: each camera's opaque meshes, then its see-through meshes and
// pictures back to front, into buffers of the renderer's own (FrameTarget, antialiased as chosen); then,
// once those are handed to the window, the user interface over everything in list order.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "AntiAliasing.h"
#include "Backdrop.h"
#include "FrameTarget.h"
#include "MeshPainter.h"
#include "OverdrawCounter.h"
#include "QuadPainter.h"
#include "SpriteCache.h"
#include "TextCache.h"
#include "platform/core/Backend.h"

namespace sg {

class GlRenderer {
 public:
  // Needs the context current; `assets` holds sprites/ and fonts/DejaVuSans.ttf. The scene's edges are
  // smoothed as `aa` says.
  GlRenderer(const GlFunctions& gl, bool es, const std::filesystem::path& assets, AntiAliasing aa);

  // Draws into the default framebuffer of `drawable` pixels, the scene through the renderer's own
  // buffers. The interface is laid out in the list's width and height (the window's size in `window`
  // when the list gives none), stretched to the drawable. While overdraw is shown, the window gets the
  // frame's heat map instead (OverdrawCounter::show).
  void render(const DrawList& list, glm::ivec2 drawable, glm::ivec2 window);
  // Draws `list` again, counting: the fragments drawn per pixel of the drawable, the interface's
  // included. The window's buffer is left as it was.
  double countOverdraw(const DrawList& list, glm::ivec2 drawable, glm::ivec2 window);
  void showOverdraw(bool show) { showOverdraw_ = show; }

  // Bytes held on the GPU by the pictures and the text page, and apart from them by the buffers frames
  // are drawn into and the backdrop's picture (the window's own not counted, nor the counting buffer,
  // which only counting makes).
  std::size_t textureBytes() const { return sprites_.bytes() + texts_.bytes(); }
  std::size_t targetBytes() const { return target_.bytes() + backdrop_.bytes(); }

  // The draw calls and triangles of the last render().
  const RenderStats& stats() const { return stats_; }
  // The texts of the last render(), parallel to its DrawList::ui.
  const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }
  // Samples per pixel of the frames: 0 without multisampling.
  int samples() const { return target_.samples(); }
  // The antialiasing the frames get.
  AntiAliasing antiAliasing() const { return target_.antiAliasing(); }

 private:
  // The frame into the frame's buffers, or the counting buffer while counting (false when that cannot
  // be made); the scene is handed to the window before the interface, unless counting.
  bool draw(const DrawList& list, glm::ivec2 drawable, glm::ivec2 window);
  // Draws the backdrop of the first camera that has one into its picture, unless the picture shows it
  // already: that camera's index, or -1 when no camera's backdrop is flattened.
  int prepareBackdrop(const DrawList& list, const glm::ivec4& stage);
  // Shows the backdrop's picture over the stage (drawable pixels), the viewport.
  void drawBackdrop(const glm::ivec4& stage);
  // Blending is on whatever is asked while counting, as every fragment has to add itself.
  void blend(bool on) { on || counting_ ? gl_.Enable(GL_BLEND) : gl_.Disable(GL_BLEND); }
  void setCounting(bool counting);
  void drawSides(const SideArt& sides, glm::ivec2 drawable, const glm::ivec4& stage);
  // `stage`: where the camera draws, in drawable pixels (the viewport).
  void drawCamera(const CameraView& camera, const glm::ivec4& stage, Layers layers);
  void drawBlended(const CameraView& camera, const glm::mat4& projection, int viewportHeight, Layers layers);
  // `view`: the drawable's left, bottom, width and height in the interface's pixels; `stage`, when given,
  // clips every item that is not on the window (drawable pixels).
  void drawUi(const std::vector<UiItem>& items, const glm::vec4& view, float pixelScale,
              const glm::ivec4* stage);
  DrawnText drawText(const UiItem& item, const glm::mat4& projection, float pixelScale);
  SpriteRegion sprite(const std::string& name, bool mipmaps = false) {
    return name.empty() ? SpriteRegion{} : sprites_.get(name, mipmaps);
  }

  // A see-through mesh or picture, sorted by depth with the others.
  struct Blended {
    float depth;  // eye z of the item's centre: more negative is farther
    const DrawMesh* mesh;
    const DrawPicture* picture;
  };

  const GlFunctions& gl_;
  FrameTarget target_;
  OverdrawCounter overdraw_;
  Backdrop backdrop_;
  bool counting_ = false;
  bool showOverdraw_ = false;
  RenderStats stats_;             // before the painters, which count into it
  std::vector<Blended> blended_;  // kept between frames so its room is reused
  std::vector<DrawnText> drawnTexts_;
  MeshPainter meshes_;
  QuadPainter quads_;
  SpriteCache sprites_;
  TextCache texts_;
};

}  // namespace sg
