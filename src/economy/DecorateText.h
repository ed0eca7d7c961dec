#pragma once
// The home scene's decorate button: the next item's cost beside the money symbol while it is out of
// reach, else the caption (with the pointer while a purchase is possible), the share of the room bought
// as a percentage and a slider. A click opens the decoration scene when the next item is affordable.
// The state is worked out once, when the button first runs; the room is set up by then.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class DecorateText : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static constexpr int DECORATION_SCENE = 3;

  std::string def = "DECORATE \n ROOM";
  sg::Handle<sg::Text> text;
  sg::Handle<sg::Text> progress;
  sg::Handle<sg::Slider> slider;
  sg::Handle<sg::Image> money;
  sg::Handle<sg::Image> point;
  bool enough = false;
  // The line a press shows through the button's Refusal when it can open nothing.
  std::string noteNotEnough = "Not enough cash yet";
  std::string noteAllBought = "The room is complete!";
  // How far the cost starts right of the caption's left edge, in reference units: it stands after the
  // money symbol, while the caption is centred on the whole button.
  float costIndent = 0.0f;

  // Opens the decoration scene when the next item is affordable; otherwise the button's Refusal, if it
  // has one, answers with the matching note.
  void OnClick();

 protected:
  void onFirstRun() override;
};
