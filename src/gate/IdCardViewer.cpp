/*
 * Writes a soul's details on the card and opens or closes it through the animator's "Show" flag.
 * That flag is the one record of the open state here: both View overloads set it, and Shown and
 * ButtonView read it back. The card registers itself with LinkManager on creation, so that other
 * code can reach it. Opening it also tucks the rule panel away, except through the one-argument
 * View, which leaves the rules to its caller.
 */
#include "IdCardViewer.h"

#include "gate/AcceptList.h"
#include "gate/TextWidth.h"
#include "platform/scene/Fields.h"
#include "registry/LinkManager.h"
#include "rules/TextHandler.h"
#include "souls/CardPhoto.h"
#include "souls/CharacterProperties.h"
#include "sound/VolumeMaster.h"

const sg::ComponentType& IdCardViewer::staticType() {
  static const auto type =
      sg::ComponentType::of<IdCardViewer>("IdCardViewer", [](sg::Fields<IdCardViewer>& f) {
        f.field("bunded", &IdCardViewer::bunded);
        f.field("txt", &IdCardViewer::txt);
        f.field("animator", &IdCardViewer::animator);
        f.field("cardPhoto", &IdCardViewer::cardPhoto);
        f.field("lineWidth", &IdCardViewer::lineWidth);
        f.observe("ready", [](const IdCardViewer& v) { return v.ready; });
        f.method("ButtonView", &IdCardViewer::ButtonView);
      });
  return type;
}

void IdCardViewer::onCreated() {
  ready = true;
  LinkManager::cardViewer = sg::Handle<IdCardViewer>(this);
  // The null soul is harmless: a closing call returns before it looks at the properties.
  View(false, nullptr);
}

float IdCardViewer::FontFor(const std::string& name) {
  // What a rounding to whole pixels may add to a line at the smallest sizes, and room to spare.
  constexpr float kMargin = 0.06f;
  const sg::Text* t = txt.get();
  // Taken once, before SetTexts first writes a size; read later, a font shrunk for one long name
  // would become the base for all the following ones.
  if (baseFont_ <= 0.0f && t) baseFont_ = t->fontSize;
  const float width = TextWidthEm("\u2022 " + name);
  const float room = lineWidth * (1.0f - kMargin);
  if (lineWidth <= 0.0f || width * baseFont_ <= room) return baseFont_;
  return room / width;
}

void IdCardViewer::SetTexts(const CharacterProperties& character) {
  const IdCard card = character.GetIdCard();
  std::string text = "\u2022 " + card.name() + "\n";
  // The body decides: a female figure reads "Female" whatever its card data says.
  text += std::string("\u2022 ") + (character.gender == Gender::Male ? "Male" : "Female") + "\n";
  // A custom crime text replaces the list built from the card's crimes, and is not added to it.
  if (card.showCriminal())
    text += "\u2022 " +
            (card.customCriminal().empty() ? TextHandler::GetActs(card.crimes()) : card.customCriminal());
  const float font = FontFor(card.name());
  if (sg::Text* t = txt.get()) {
    t->text = text;
    t->fontSize = font;
  }
  if (CardPhoto* photo = cardPhoto.get()) photo->SetPhoto(character);
}

// Opening without properties keeps the texts already on the card.
void IdCardViewer::View(bool show, const CharacterProperties* properties) {
  if (sg::Animator* a = animator.get()) a->setBool("Show", show);
  if (!show) return;
  if (properties) SetTexts(*properties);
  if (AcceptList* rules = bunded.get()) rules->View(true);
}

void IdCardViewer::View(bool show) {
  if (!ready) return;
  if (sg::Animator* a = animator.get()) a->setBool("Show", show);
}

bool IdCardViewer::Shown() const {
  const sg::Animator* a = animator.get();
  return a && a->getBool("Show");
}

void IdCardViewer::ButtonView() {
  const AcceptList* rules = bunded.get();
  const bool rulesTucked = rules && rules->Hidden();
  // A closed card opens once ready; an open one repeats the same calls only while the rules are
  // tucked. A press never closes the card.
  if ((!Shown() && ready) || (rulesTucked && Shown())) {
    View(true);
    if (AcceptList* r = bunded.get()) r->View(true);
    VolumeMaster::SetVolume(0.6f);
  }
}
