#pragma once
// Scene-data forms of the rendering values. Include in the .cpp that declares such a field.
//   MeshShape: {"primitive": "box|sphere|cylinder|capsule|cone|torus|quad", "size": [x, y, z],
//               "radius": r, "height": h, "tube": t, "segments": n, "offset": [x, y, z],
//               "bone": "path/below/the/renderer"}
//   Material:  {"_Color": [r, g, b, a], "<name>": [r, g, b, a], ...}
//   Shade:     {"brightness": b, "saturation": s, "lift": l}, each at least 0 (a key left out keeps its
//              plain value: 1, 1, 0)
#include "DrawList.h"
#include "Material.h"
#include "Shade.h"
#include "platform/scene/FieldCodec.h"

namespace sg {

template <>
struct FieldCodec<MeshShape> {
  static void load(MeshShape& v, const json& j, LoadContext& ctx);
  static json save(const MeshShape& v);
};
template <>
struct FieldCodec<Material> {
  static void load(Material& v, const json& j, LoadContext& ctx);
  static json save(const Material& v);
};
template <>
struct FieldCodec<Shade> {
  static void load(Shade& v, const json& j, LoadContext& ctx);
  static json save(const Shade& v);
};
}  // namespace sg
