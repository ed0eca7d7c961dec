#pragma once
// Scene-data forms of the rendering values. Include in the .cpp that declares such a field.
//   MeshShape: {"primitive": "box|sphere|cylinder|capsule|cone|torus|quad", "size": [x, y, z],
//               "radius": r, "height": h, "tube": t, "segments": n, "offset": [x, y, z],
//               "bone": "path/below/the/renderer"}
//   Material:  {"_Color": [r, g, b, a], "<name>": [r, g, b, a], ...}
//   TextAlign: "topLeft", "top", "topRight", "left", "center", "right", "bottomLeft", "bottom",
//              "bottomRight"
#include "DrawList.h"
#include "FieldCodec.h"
#include "Material.h"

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
struct FieldCodec<TextAlign> {
  static void load(TextAlign& v, const json& j, LoadContext& ctx);
  static json save(TextAlign v);
};

}  // namespace sg
