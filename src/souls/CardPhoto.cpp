/*
 * Fills the layers of the card picture from a soul that is already dressed and painted. SetPhoto
 * takes the skin from the scene's painter, the shirt and hair colours from the soul's own
 * renderers, and the mouth from its face, so it has to run after those are settled. Parts are
 * checked along the way, so an error about a missing EyesWink or HairContainer comes when earlier
 * layers have already changed.
 */
#include "souls/CardPhoto.h"

#include "platform/scene/Fields.h"
#include "registry/LinkManager.h"
#include "rules/GameError.h"
#include "souls/CharacterProperties.h"
#include "souls/EyesWink.h"
#include "souls/Face.h"
#include "souls/HairContainer.h"
#include "souls/Painter.h"
#include "souls/SoulParts.h"

namespace {

// The nose is the skin this much darker.
constexpr float kNoseShade = 0.85f;

}  // namespace

const sg::ComponentType& CardPhoto::staticType() {
  static const auto type = sg::ComponentType::of<CardPhoto>("CardPhoto", [](sg::Fields<CardPhoto>& f) {
    f.field("siluets", &CardPhoto::siluets);
    f.field("noses", &CardPhoto::noses);
    f.field("siluet", &CardPhoto::siluet);
    f.field("hair", &CardPhoto::hair);
    f.field("eyes", &CardPhoto::eyes);
    f.field("brows", &CardPhoto::brows);
    f.field("mounth", &CardPhoto::mounth);
    f.field("nose", &CardPhoto::nose);
    f.field("shirts", &CardPhoto::shirts);
  });
  return type;
}

void CardPhoto::SetPhoto(const CharacterProperties& character) {
  using soul_parts::required;
  Painter* painter = LinkManager::painter->get();
  if (!painter) throw GameError("no Painter in the scene: the card photo has no skin colours");
  // The gender's number picks the entry in all three lists (male 0, female 1); at() throws if a
  // list is too short.
  const size_t g = size_t(character.gender);

  sg::Image& skin = required(siluet, "CardPhoto.siluet");
  skin.sprite = siluets.at(g);
  skin.color = painter->GetSkin(character.race);

  sg::Image& noseLayer = required(nose, "CardPhoto.nose");
  noseLayer.sprite = noses.at(g);
  // Only the colour channels are darkened, so a red of 0.8 becomes 0.68, while alpha is set to 1.
  noseLayer.color = glm::vec4(glm::vec3(skin.color) * kNoseShade, 1.0f);

  // All shirt layers go off first, so one left on for an earlier soul of the other gender cannot
  // remain.
  for (const auto& layer : shirts) required(layer, "a CardPhoto shirt layer").setEnabled(false);
  sg::Image& shirtLayer = required(shirts.at(g), "the CardPhoto shirt layer");
  shirtLayer.setEnabled(true);
  shirtLayer.color = soul_parts::mainRenderer(required(character.shirt, "the soul's shirt")).material.color();

  // SetIdCard puts the evil sprite into EyesWink::open, so a devil-eyed soul gets its picture from
  // the painter instead. Only the other souls need an EyesWink here.
  const EyesWink* wink = character.getComponent<EyesWink>();
  if (!character.GetIdCard().devilEyes() && !wink)
    throw GameError("the soul '" + character.gameObject().path() + "' has no EyesWink");
  required(eyes, "CardPhoto.eyes").sprite = character.GetIdCard().devilEyes()
                                                ? painter->GetEyesForCard(character.gender, character.race)
                                                : wink->GetEyes();

  const sg::GameObject& hairObject = required(character.hair, "the soul's hair");
  const HairContainer* picture = hairObject.getComponent<HairContainer>();
  if (!picture) throw GameError("the hair '" + hairObject.path() + "' has no HairContainer");
  sg::Image& hairLayer = required(hair, "CardPhoto.hair");
  hairLayer.sprite = picture->hair;
  const glm::vec4 hairColor = soul_parts::mainRenderer(hairObject).material.color();
  required(brows, "CardPhoto.brows").color = hairColor;
  hairLayer.color = hairColor;

  const Face& face = required(character.face, "the soul's face");
  required(mounth, "CardPhoto.mounth").sprite = required(face.mounth, "Face.mounth").sprite;
}
