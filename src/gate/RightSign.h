#pragma once
// A tick that pops up for a moment on every right verdict, beside the sound of the shine; it grows in
// over its first tenth of a second and is gone after `seconds`, or when the next card opens if that is
// sooner. Its children are what shows.
#include "platform/scene/Component.h"

class RightSign : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  float seconds = 0.7f;

  bool Shown() const;

 protected:
  void onCreated() override;
  void onFrame() override;

 private:
  void Judged(bool right);
  void show(bool visible);
  float shownAt_ = -1.0f;  // game time it came up; negative while away
};
