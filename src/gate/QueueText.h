/*
 * Declares a scene component that takes a stage number and keeps a handle to a text widget.
 */
#pragma once
// Shows a stage as "QUEUE n/3".
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

class QueueText : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<sg::Text> text;

  void SetStage(int stage);

 protected:
  void onFirstRun() override;

 private:
  sg::Text* widget();
};
