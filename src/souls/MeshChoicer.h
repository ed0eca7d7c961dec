#pragma once
// Keeps the body mesh of the soul's gender: when it first runs (after assembly set the gender) it
// destroys the other one.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

class MeshChoicer : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

 protected:
  void onFirstRun() override;

 private:
  sg::Handle<sg::GameObject> maleMesh;
  sg::Handle<sg::GameObject> femaleMesh;
};
