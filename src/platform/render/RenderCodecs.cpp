/*
 * Converts mesh shapes and materials between their JSON form and their structs. Loading a shape is
 * strict: a wrong key, primitive or segment count throws. Loading a material accepts any key as a
 * parameter name. Both savers write what their loaders read.
 */
#include "RenderCodecs.h"

#include <array>
#include <utility>

namespace sg {

namespace {
// Read in both directions, by load and save, and listed in the error text. A kind absent here
// could not be loaded, and would be saved without the "primitive" that load demands.
constexpr std::array<std::pair<MeshShape::Kind, const char*>, 7> kKinds{{
    {MeshShape::Kind::Box, "box"},
    {MeshShape::Kind::Sphere, "sphere"},
    {MeshShape::Kind::Cylinder, "cylinder"},
    {MeshShape::Kind::Capsule, "capsule"},
    {MeshShape::Kind::Cone, "cone"},
    {MeshShape::Kind::Torus, "torus"},
    {MeshShape::Kind::Quad, "quad"},
}};

template <class Table>
std::string namesOf(const Table& table) {
  std::string out;
  for (const auto& [value, name] : table) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}
}  // namespace

void FieldCodec<MeshShape>::load(MeshShape& v, const json& j, LoadContext& ctx) {
  if (!j.is_object()) codec::fail("a mesh shape object", j);
  // Start from the defaults, so a key left out gives the default and not what `v` held before. A
  // throw further down leaves `v` partly filled.
  v = {};
  bool hasKind = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& key = it.key();
    if (key == "primitive") {
      std::string name;
      FieldCodec<std::string>::load(name, it.value(), ctx);
      for (const auto& [kind, kindName] : kKinds) {
        if (name == kindName) {
          v.kind = kind;
          hasKind = true;
        }
      }
      // hasKind is still false here only if no table entry matched; names must match exactly, so
      // "Box" is refused.
      if (!hasKind) throw FieldError("unknown primitive \"" + name + "\" (use " + namesOf(kKinds) + ")");
    } else if (key == "size") {
      FieldCodec<glm::vec3>::load(v.size, it.value(), ctx);
    } else if (key == "offset") {
      FieldCodec<glm::vec3>::load(v.offset, it.value(), ctx);
    } else if (key == "radius") {
      FieldCodec<float>::load(v.radius, it.value(), ctx);
    } else if (key == "height") {
      FieldCodec<float>::load(v.height, it.value(), ctx);
    } else if (key == "tube") {
      FieldCodec<float>::load(v.tube, it.value(), ctx);
    } else if (key == "bone") {
      FieldCodec<std::string>::load(v.bone, it.value(), ctx);
    } else if (key == "segments") {
      FieldCodec<int>::load(v.segments, it.value(), ctx);
      // Both ends are allowed: 3 and 128 pass, 2 and 129 throw.
      if (v.segments < 3 || v.segments > 128) throw FieldError("segments must be within 3 to 128");
    } else {
      throw FieldError("unknown mesh shape key \"" + key + "\"");
    }
  }
  if (!hasKind) throw FieldError("a mesh shape needs \"primitive\"");
}

json FieldCodec<MeshShape>::save(const MeshShape& v) {
  json out;
  for (const auto& [kind, name] : kKinds)
    if (kind == v.kind) out["primitive"] = name;
  // Dimensions are written even where the kind does not use them, so a box keeps its radius
  // through a save and load.
  out["size"] = FieldCodec<glm::vec3>::save(v.size);
  out["radius"] = v.radius;
  out["height"] = v.height;
  out["tube"] = v.tube;
  out["segments"] = v.segments;
  out["offset"] = FieldCodec<glm::vec3>::save(v.offset);
  if (!v.bone.empty()) out["bone"] = v.bone;
  return out;
}

void FieldCodec<Material>::load(Material& v, const json& j, LoadContext& ctx) {
  if (!j.is_object()) codec::fail("an object of colour parameters", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Unlike a shape, the material is not reset: parameters that `j` does not name keep their
    // colours. A name not yet held starts from white.
    glm::vec4 c = v.getColor(it.key());
    FieldCodec<glm::vec4>::load(c, it.value(), ctx);
    v.setColor(it.key(), c);
  }
}

json FieldCodec<Material>::save(const Material& v) {
  json out = json::object();
  out[Material::kMainColor] = FieldCodec<glm::vec4>::save(v.mainColor);
  for (const auto& [name, c] : v.colors) out[name] = FieldCodec<glm::vec4>::save(c);
  return out;
}

}  // namespace sg
