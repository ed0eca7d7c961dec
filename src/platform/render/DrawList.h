#pragma once
// platform/render owns what a frame shows: the draw list and its builder, cameras, mesh and picture
// renderers, materials, the animator and the registration of the engine's component types.
//
// Everything one frame shows, as plain data: the world builds it from the scene, a renderer draws it.
// Keeping the two apart lets the scene run headless and the renderer be tested without a scene.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/core/Id.h"
#include "platform/ui/TextAlign.h"

namespace sg {

// A mesh built from one primitive, in the object's local space, before the object's transform.
//   Box: size per axis, centred.              Sphere: radius, centred.
//   Cylinder, Capsule: radius and total height along y, centred.
//   Cone: base radius, height along y, base at -height/2, tip at +height/2.
//   Torus: radius of the ring and of the tube, ring in the xz plane.
//   Quad: size.x by size.y in the xy plane, facing +z.
// `bone` (a path below the renderer's object) makes the piece follow that object instead of the
// renderer's own, so one renderer can draw limbs that an animation swings separately.
struct MeshShape {
  enum class Kind { Box, Sphere, Cylinder, Capsule, Cone, Torus, Quad };
  Kind kind = Kind::Box;
  glm::vec3 size{1.0f};    // Box, Quad
  float radius = 0.5f;     // Sphere, Cylinder, Capsule, Cone, Torus (ring)
  float height = 1.0f;     // Cylinder, Capsule, Cone
  float tube = 0.15f;      // Torus
  int segments = 16;       // round shapes: segments around the axis
  glm::vec3 offset{0.0f};  // shifts the shape inside the object
  std::string bone;
  bool operator==(const MeshShape&) const = default;
};

struct DrawMesh {
  MeshShape shape;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};  // as drawn, its renderer's shade applied; alpha below 1 draws it see-through
  bool backdrop = false;  // part of a backdrop that stands still behind everything else (MeshRenderer)
  // How many times as far as the renderer's own allowance a round outline may stray from its circle:
  // more than 1 for a piece in a haze (Shade::outlineScale), whose facets show less.
  float outline = 1.0f;
};

// A picture standing in the 3D scene: a quad of `size` world units in the object's xy plane, reading the
// right way round when seen from its +z side.
struct DrawPicture {
  std::string sprite;  // name of a baked picture under assets/sprites, without extension
  glm::mat4 model{1.0f};
  glm::vec2 size{1.0f};
  glm::vec4 tint{1.0f};
  float saturation = 1.0f;  // 0 draws the picture in its greys, 1 in its colours
  float lift = 0.0f;        // then blends it this much towards white
  bool backdrop = false;    // as DrawMesh::backdrop
};

struct CameraView {
  glm::mat4 view{1.0f};  // world to eye, eye looking down -z (may mirror: check its determinant)
  float fovY = 60.0f;    // vertical, degrees
  float nearZ = 0.1f;
  float farZ = 200.0f;
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool clear = true;
  std::vector<DrawMesh> meshes;
  std::vector<DrawPicture> pictures;
};

// One element of the user interface, drawn over the 3D views in list order. Rectangles are in window
// pixels measured from the stage's lower left corner: x, y of the lower left corner, then width and
// height. An element on the window may reach past the stage (negative x, say) and is not clipped by it.
struct UiItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  glm::vec4 rect{0.0f};
  glm::vec4 color{1.0f};
  std::string sprite;  // Image: picture name, empty for a plain colour
  std::string text;    // Text
  float fontPixels = 16.0f;
  TextAlign align = TextAlign::Center;
  float rotation = 0.0f;  // Image: degrees counter-clockwise about the rectangle's centre
  bool onWindow = false;  // drawn over the side art too, not clipped by the stage's edges
  Id source;              // the scene object it shows, for layout reports
};

// Beside the stage on a wide window (see Stage): a picture over each side on a plain colour.
struct SideArt {
  std::string sprite;
  std::string rightSprite;  // the right side's, when it differs (a wall in shade); else `sprite`
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  float width = 0.0f;  // the picture's width over its height, drawn the window's height; 0 or less: stretched
};

struct DrawList {
  int width = 0;  // the stage's size in window pixels, which the interface is laid out in
  int height = 0;
  glm::ivec2 stageOrigin{0};  // where the stage's lower left corner sits in the window
  SideArt sides;
  std::uint64_t scene = 0;          // a new value: the world loaded a scene since the last list
  std::vector<CameraView> cameras;  // drawn in order
  std::vector<UiItem> ui;
};

}  // namespace sg
