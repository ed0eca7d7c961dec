#pragma once
// Draws one frame's DrawList with GL: each camera's opaque meshes, then its see-through meshes and
// pictures back to front, all multisampled (MultisampleTarget); then, once that is resolved into the
// window, the user interface over everything in list order.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "MeshPainter.h"
#include "MultisampleTarget.h"
#include "QuadPainter.h"
#include "SpriteCache.h"
#include "TextCache.h"
#include "platform/core/Backend.h"

namespace sg {

class GlRenderer {
 public:
  // Needs the context current; `assets` holds sprites/ and fonts/DejaVuSans.ttf. Frames are drawn with
  // up to `samples` samples a pixel.
  GlRenderer(const GlFunctions& gl, bool es, const std::filesystem::path& assets, int samples);

  // Draws into the default framebuffer of `drawable` pixels, the scene through the multisampled
  // buffers. The interface is laid out in the list's width and height (the window's size in `window`
  // when the list gives none), stretched to the drawable.
  void render(const DrawList& list, glm::ivec2 drawable, glm::ivec2 window);

  // The draw calls and triangles of the last render().
  const RenderStats& stats() const { return stats_; }
  // The texts of the last render(), parallel to its DrawList::ui.
  const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }
  // Samples per pixel of the frames: 0 without multisampling.
  int samples() const { return target_.samples(); }

 private:
  void drawSides(const SideArt& sides, glm::ivec2 drawable, const glm::ivec4& stage);
  void drawCamera(const CameraView& camera, float aspect, int viewportHeight);
  void drawBlended(const CameraView& camera, const glm::mat4& projection, int viewportHeight);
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
  MultisampleTarget target_;
  RenderStats stats_;             // before the painters, which count into it
  std::vector<Blended> blended_;  // kept between frames so its room is reused
  std::vector<DrawnText> drawnTexts_;
  MeshPainter meshes_;
  QuadPainter quads_;
  SpriteCache sprites_;
  TextCache texts_;
};

}  // namespace sg
