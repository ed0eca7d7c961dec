/*
 * Registers the text's fields for scene data and translates its alignment between the enum and a
 * readable name, using one table for both directions.
 */
#include "Text.h"

#include <array>
#include <utility>

#include "platform/scene/Fields.h"

namespace sg {

// Scene data names an alignment: "topLeft", "top", "topRight", "left", "center", "right",
// "bottomLeft", "bottom", "bottomRight".
template <>
struct FieldCodec<TextAlign> {
  // A new alignment needs a row here and a larger array size; without the row it cannot be loaded
  // and is saved as "center".
  static constexpr std::array<std::pair<TextAlign, const char*>, 9> names{{
      {TextAlign::TopLeft, "topLeft"},
      {TextAlign::Top, "top"},
      {TextAlign::TopRight, "topRight"},
      {TextAlign::Left, "left"},
      {TextAlign::Center, "center"},
      {TextAlign::Right, "right"},
      {TextAlign::BottomLeft, "bottomLeft"},
      {TextAlign::Bottom, "bottom"},
      {TextAlign::BottomRight, "bottomRight"},
  }};

  // The match is exact, including case. Names that did not match are collected on the way, so a
  // failed search can list all nine in the error, and `v` keeps its old value.
  static void load(TextAlign& v, const json& j, LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::load(name, j, ctx);
    std::string known;
    for (const auto& [align, alignName] : names) {
      if (name == alignName) {
        v = align;
        return;
      }
      known += (known.empty() ? "" : ", ") + std::string(alignName);
    }
    throw FieldError("unknown alignment \"" + name + "\" (use " + known + ")");
  }

  static json save(TextAlign v) {
    for (const auto& [align, name] : names)
      if (align == v) return name;
    return "center";
  }
};

const ComponentType& Text::staticType() {
  static const auto type = ComponentType::of<Text>("Text", [](Fields<Text>& f) {
    f.field("text", &Text::text);
    f.field("fontSize", &Text::fontSize);
    f.field("color", &Text::color);
    f.field("alignment", &Text::alignment);
  });
  return type;
}

}  // namespace sg
