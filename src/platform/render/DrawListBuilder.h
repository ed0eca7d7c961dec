#pragma once
#include <cstdint>
#include <vector>

#include "DrawList.h"

namespace sg {

class Camera;
class Canvas;
class GameObject;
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
  // The object's world matrix, worked out once per build: the pieces of a soul hang on bones deep in its
  // hierarchy, and each would otherwise multiply its way down from the root again. The same product as
  // GameObject::worldMatrix, in the same order.
  glm::mat4 worldMatrixOf(const GameObject& o);
  struct Placed {
    std::uint64_t build = 0;
    glm::mat4 matrix{1.0f};
  };
  std::vector<Placed> placed_;  // by the object's slot
  std::uint64_t builds_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<PictureRenderer*> pictureRenderers_;
  std::vector<Canvas*> canvases_;
  // What the world shows, built while no camera is on to show it (the first camera's lists otherwise).
  std::vector<DrawMesh> meshes_;
  std::vector<DrawPicture> pictures_;
};

// A fresh list, for tests and one-off frames.
DrawList buildDrawList(const World& world);

}  // namespace sg
