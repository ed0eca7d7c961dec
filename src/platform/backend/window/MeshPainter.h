#pragma once
// Draws shape meshes in flat colours, lit by one light from the viewer's upper front plus ambient light.
#include <glm/mat4x4.hpp>

#include "MeshCache.h"
#include "ShaderProgram.h"

namespace sg {

class MeshPainter {
 public:
  MeshPainter(const GlFunctions& gl, bool es);

  // Binds the program for one camera; call before a run of draw().
  void begin(const glm::mat4& view, const glm::mat4& projection);
  // Back faces of closed shapes are culled; a quad shows from both sides.
  void draw(const DrawMesh& mesh);

 private:
  const GlFunctions& gl_;
  ShaderProgram program_;
  MeshCache cache_;
  GLint mvp_, normalMatrix_, color_, light_;
  glm::mat4 view_{1.0f}, projection_{1.0f};
};

}  // namespace sg
