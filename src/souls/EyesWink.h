#pragma once
// Makes a soul blink: after a first random wait of 1 to 7 seconds the eyes close for `closedTime`, open
// for `delay`, and so on for as long as the soul exists. Opening always shows whatever `open` holds at
// that moment, so devil eyes given by the card survive every blink. While the soul's card is open the
// eyes are held open, so that the player can always see whether they are a devil's; the cycle goes on
// when the card closes.
#include "platform/core/Routine.h"
#include "platform/render/PictureRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class EyesWink : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // The closed-eyes picture.
  sg::SpriteRef wink;
  // The open-eyes picture: what the eyes showed when blinking started, or the devil eyes of the card.
  sg::SpriteRef open;
  // True while the open picture is shown.
  bool opened = false;

  // The open-eyes picture: `open` if set, else the picture the eyes renderer shows now.
  sg::SpriteRef GetEyes() const;
  // Holds the eyes open (opening them at once mid-blink), or lets them blink again.
  void HoldOpen(bool hold);
  bool heldOpen() const { return held; }

 protected:
  void onFirstRun() override;

 private:
  sg::Routine dela();
  sg::Routine twink();
  sg::PictureRenderer& renderer() const;

  // Seconds open between blinks and closed within one; set on the template.
  float delay = 0.0f;
  float closedTime = 0.0f;
  sg::Handle<sg::PictureRenderer> eyes;
  bool held = false;
};
