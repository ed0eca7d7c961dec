#pragma once
// Keeps the audio source of its object at `coof` while its sound type is switched on, silent while off.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class MusicMaster : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Raised by a switch with its type after every change.
  static inline sg::Event<std::string> Updated;

  std::string type;
  float coof = 1.0f;

 protected:
  void onFirstRun() override;

 private:
  void apply(std::string changed);
};
