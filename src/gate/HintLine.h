#pragma once
// The line that tells a new player how to play ("Tap: card, hell left, heaven right"). It leaves once
// the player has given enough correct verdicts, counted across launches in the store under "Hint", and
// stays away in later launches. The rule panel, spread open, covers the hint's place at the top of the
// screen: the hint keeps out of sight until the rules are tucked away and have slid off its place. It
// also keeps out of sight while anything it is told of (the intro's splash, a popup's dim) is shown over
// its place.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class AcceptList;

class HintLine : public sg::Component {
 public:
  static const sg::ComponentType& staticType();
  static inline const std::string HINT_KEY = "Hint";

  int goneAfter = 3;             // correct verdicts after which the hint leaves for good
  sg::Handle<AcceptList> rules;  // the rule panel; without one the hint always shows
  std::vector<sg::Handle<sg::GameObject>> covers;

  bool Learned() const;

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onFrame() override;

 private:
  void Judged(bool right);
  // Whether `other` is shown with its rectangle over the hint's (false when either has none).
  bool under(const sg::GameObject& other) const;
  // Its picture and its text, drawn or not.
  void show(bool visible);
  bool shown_ = true;
};
