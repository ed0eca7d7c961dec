#pragma once
// Switches scenes by build index, and on the first start of a run sends a player who has not finished
// level 1 straight from the home scene into the gate.
#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"

class SceneOpener : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // The start-up shortcut was taken in this run.
  static inline sg::Resettable<bool> done{false};

  static void OpenScene(int id);
  // For buttons.
  void Open(int id);

 protected:
  // When the shortcut is due, reads the gate's files while the home scene loads, so that the first
  // frame only switches.
  void onEnabled() override;
  void onFirstRun() override;

 private:
  static bool shortcutDue();
};
