#pragma once
// The gate's pause: the header's pause button (or Escape, or the window going away) stops the gate's
// clock and shows a panel over the dimmed scene with Resume, Home and the switches. Everything that moves
// or waits by the clock stands still meanwhile, and Resume goes on where it stopped. Home leaves for the
// home scene: the stage is never stored, so the level starts again at its first queue, and what was
// earned is in the wallet already.
#include <string>

#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class Swipe;

class PauseMenu : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static sg::Resettable<sg::Handle<PauseMenu>> current;
  sg::Handle<sg::GameObject> panel;  // shown while paused
  sg::Handle<Swipe> swipe;           // a drag under way when the game pauses ends there

  bool paused() const { return paused_; }
  // Only once play has started: the intro has its own clock, the clip it waits for.
  void Pause();
  void Resume();
  void Home();
  // The window was minimised or lost the keyboard, or the page was hidden: the gate, if one is open,
  // pauses, and the player finds the panel on coming back.
  static void AppAway();

 protected:
  void onCreated() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  void musicSwitched(std::string type);
  void setPaused(bool paused);

  bool paused_ = false;
};
