#pragma once
// The click every button makes: plays the audio source of its object on each click of any button. Its
// object lives on across scene switches, as one instance, so the click of a button that opens another
// scene is heard whole; a copy in a later scene goes at once. The source's volume follows the effects
// switch through a MusicMaster on the same object, so the switch silences the click too.
#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class ClickSound : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // The instance that plays the clicks; empty until the first one runs.
  static inline sg::Resettable<sg::Handle<ClickSound>> instance{};

 protected:
  void onFirstRun() override;

 private:
  void Play();
};
