/*
 * Uploads a shape's triangles to GL the first time the shape is asked for and hands back the same
 * vertex array and buffer afterwards. get() finds shapes by value through ShapeHash and calls the
 * builder on a miss; the destructor deletes the GL objects, so the context must still be current
 * then.
 */
#include "MeshCache.h"

#include <functional>

#include "MeshBuilder.h"

namespace sg {

std::size_t MeshCache::ShapeHash::operator()(const MeshShape& s) const {
  std::size_t hash = static_cast<std::size_t>(s.kind);
  // The running hash feeds into each step, so the same numbers in other fields usually hash apart.
  auto mix = [&hash](auto value) {
    hash ^= std::hash<decltype(value)>{}(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  };
  for (float value :
       {s.size.x, s.size.y, s.size.z, s.radius, s.height, s.tube, s.offset.x, s.offset.y, s.offset.z}) {
    mix(value);
  }
  mix(s.segments);
  return hash;
}

MeshCache::~MeshCache() {
  for (auto& [shape, mesh] : meshes_) {
    gl_.DeleteBuffers(1, &mesh.buffer);
    gl_.DeleteVertexArrays(1, &mesh.vertexArray);
  }
}

const GpuMesh& MeshCache::get(const MeshShape& shape) {
  if (auto found = meshes_.find(shape); found != meshes_.end()) return found->second;
  const std::vector<MeshVertex> vertices = MeshBuilder::build(shape);
  GpuMesh mesh;
  mesh.vertexCount = static_cast<GLsizei>(vertices.size());
  gl_.GenVertexArrays(1, &mesh.vertexArray);
  gl_.GenBuffers(1, &mesh.buffer);
  gl_.BindVertexArray(mesh.vertexArray);
  gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
  gl_.floatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
  gl_.floatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  gl_.BindVertexArray(0);
  // An unordered_map keeps its elements in place when it grows, so references returned earlier
  // stay valid.
  return meshes_.emplace(shape, mesh).first->second;
}

}  // namespace sg
