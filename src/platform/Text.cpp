/*
 * Declares the Text members that scene data can set; the alignment field relies on the TextAlign
 * codec from RenderCodecs.h.
 */
#include "Text.h"

#include "Fields.h"
#include "RenderCodecs.h"

namespace sg {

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
