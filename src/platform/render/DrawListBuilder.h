#pragma once
#include <vector>

#include "DrawList.h"

namespace sg {

class Camera;
class Canvas;
class MeshRenderer;
class PictureRenderer;
class World;

// Collects what the scene shows this frame, for a window of the world's screen size, into a list kept
// from frame to frame: the list's vectors and strings keep their room, and so do the builder's own
// lists of components, so a scene that shows the same things each frame allocates nothing for it.
class DrawListBuilder {
 public:
  void build(const World& world, DrawList& list);

 private:
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<PictureRenderer*> pictureRenderers_;
  std::vector<Canvas*> canvases_;
  std::vector<DrawMesh> meshes_;
  std::vector<DrawPicture> pictures_;
};

// A fresh list, for tests and one-off frames.
DrawList buildDrawList(const World& world);

}  // namespace sg
