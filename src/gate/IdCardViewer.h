#pragma once
// The card panel of the gate, which shows the head soul's identity card. For now only its type exists,
// so the registry and its lookup by the "IdCard" tag have something to find; the panel's behaviour is
// still to come.
#include "platform/Component.h"

class IdCardViewer : public sg::Component {
 public:
  static const sg::ComponentType& staticType();
};
