#pragma once
// The line that says, with Satan, why a verdict was wrong: the rule the soul broke, in the rule panel's
// own words, or "Innocent!" for a soul that broke none and was sent to hell. It stays through the pause
// after the verdict and is gone when the next card opens (or the queue's result comes up), so it never
// lies over a card.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"
#include "rules/BigJudge.h"
#include "rules/IdCard.h"

class VerdictLine : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static inline const std::string INNOCENT = "Innocent!";

  // What the line says for sending `card` to heaven (`toHeaven`) or to hell under `rules`: "" for a right
  // verdict; for a wrong one the label of the first rule the card breaks, in the rules' order, or
  // INNOCENT for a soul that broke none.
  static std::string Reason(const BigJudge& rules, const IdCard& card, bool toHeaven);

  sg::Handle<sg::Text> text;  // the line's words; the object this sits on shows and hides with it

  bool Shown() const;

 protected:
  void onCreated() override;

 private:
  void Explain(const std::string& reason);
  void Clear();
};
