/*
 * Registers the face's two picture renderer handles as named fields of the component type.
 */
#include "souls/Face.h"

#include "platform/scene/Fields.h"

const sg::ComponentType& Face::staticType() {
  static const auto type = sg::ComponentType::of<Face>("Face", [](sg::Fields<Face>& f) {
    f.field("eyes", &Face::eyes);
    f.field("mounth", &Face::mounth);
  });
  return type;
}
