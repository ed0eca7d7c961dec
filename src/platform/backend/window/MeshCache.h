#pragma once
// GPU buffers of the shapes drawn so far, built once per distinct shape and kept while the window lives.
#include <cstddef>
#include <unordered_map>

#include "GlFunctions.h"
#include "platform/render/DrawList.h"

namespace sg {

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint buffer = 0;
  GLsizei vertexCount = 0;
};

class MeshCache {
 public:
  explicit MeshCache(const GlFunctions& gl) : gl_(gl) {}
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The mesh of `shape`, with position at attribute 0 and normal at attribute 1.
  const GpuMesh& get(const MeshShape& shape);

  struct ShapeHash {
    std::size_t operator()(const MeshShape& shape) const;
  };

 private:
  const GlFunctions& gl_;
  std::unordered_map<MeshShape, GpuMesh, ShapeHash> meshes_;
};

}  // namespace sg
