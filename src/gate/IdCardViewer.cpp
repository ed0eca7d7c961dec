#include "gate/IdCardViewer.h"

#include "platform/Fields.h"

const sg::ComponentType& IdCardViewer::staticType() {
  static const auto type =
      sg::ComponentType::of<IdCardViewer>("IdCardViewer", [](sg::Fields<IdCardViewer>&) {});
  return type;
}
