#pragma once
// Draws a soul that waits behind the head of the queue dimmed: greyed and faded as through a haze, so that
// the head soul alone is in full colour and no tail, halo, horns or eyes of a soul behind it can be taken
// for its own. Faded rather than darkened, so that the queue behind is never the dark ground of the head
// soul's dark-rimmed marks. Only the drawing changes: every renderer of the soul gets a shade
// (sg::Shade), and the colours the painter gave the soul stay in its materials. A soul that steps up to
// the head comes back to full colour over `fadeTime`; the part runs only while a change is under way.
#include "platform/scene/Component.h"

class SoulShade : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // The shade of a soul behind the head: its colours this bright and this saturated, then faded this
  // much towards white, as if seen through a haze.
  float brightness = 1.0f;
  float saturation = 0.25f;
  float lift = 0.5f;
  // Seconds from one look to the other.
  float fadeTime = 0.25f;

  // Dims the soul (it waits behind the head) or brings it back to full colour, gradually or `atOnce`.
  void Dim(bool dimmed, bool atOnce = false);
  bool dimmed() const { return dimmed_; }

 protected:
  void onFrame() override;

 private:
  void apply() const;

  bool dimmed_ = false;
  float amount_ = 0.0f;  // 0 in full colour, 1 as dim as a soul behind
};
