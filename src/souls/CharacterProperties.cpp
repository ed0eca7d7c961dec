/*
 * Makes a soul from a template, then dresses, paints and marks it. A creation form copies the
 * template, settles gender and race, removes the spare nose, takes garments from the gender's
 * preset, decides on the jacket, picks the body mesh and lets the painter colour the result. The
 * order matters: nose and preset depend on gender, the mesh on the jacket, and painting on the
 * final garments. The random draws share one generator, so their order also decides how a soul
 * looks. Card, emotion and movement calls then act on the finished soul.
 */
#include "souls/CharacterProperties.h"

#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "registry/LinkManager.h"
#include "rules/GameError.h"
#include "souls/EyesWink.h"
#include "souls/Face.h"
#include "souls/Painter.h"
#include "souls/Preset.h"
#include "souls/ReplaceableDress.h"
#include "souls/SoulParts.h"
#include "souls/WalkTo.h"

// The state dump shows a soul's card as one object.
namespace sg {
template <>
struct FieldCodec<IdCard> {
  // Gender is written as its number: 0 for male, 1 for female.
  static json save(const IdCard& card) {
    return {{"name", card.name()},
            {"age", card.age()},
            {"gender", int(card.gender())},
            {"horns", card.horns()},
            {"tail", card.tail()},
            {"devilEyes", card.devilEyes()},
            {"crimes", card.crimes()},
            {"halo", card.halo()},
            {"customCriminal", card.customCriminal()},
            {"showCriminal", card.showCriminal()}};
  }
};
}  // namespace sg

namespace {

// An id list needs one entry for each garment slot that TakeGarments fills.
constexpr size_t kSlots = 5;

// The offset stays small enough that identities remain exact as 32-bit floats, which painting uses.
constexpr int kIdentityOffsets = 1 << 20;
// A negative value means no offset has been drawn yet; drawn ones run from 0 to 1048575.
sg::Resettable<int> identityOffset{-1};

Painter& painter() {
  if (Painter* found = LinkManager::painter->get()) return *found;
  throw GameError("no Painter in the scene: souls cannot be painted");
}

}  // namespace

const sg::ComponentType& CharacterProperties::staticType() {
  static const auto type = sg::ComponentType::of<CharacterProperties>(
      "CharacterProperties", [](sg::Fields<CharacterProperties>& f) {
        f.observe("hair", [](const CharacterProperties& c) { return c.hair; });
        f.observe("shirt", [](const CharacterProperties& c) { return c.shirt; });
        f.observe("outfit", [](const CharacterProperties& c) { return c.outfit; });
        f.observe("pants", [](const CharacterProperties& c) { return c.pants; });
        f.observe("boots", [](const CharacterProperties& c) { return c.boots; });
        f.field("GenderPresets", &CharacterProperties::GenderPresets);
        f.field("bodyParts", &CharacterProperties::bodyParts);
        f.field("noses", &CharacterProperties::noses);
        f.field("brows", &CharacterProperties::brows);
        f.field("misc", &CharacterProperties::misc);
        f.field("meshArray", &CharacterProperties::meshArray);
        f.field("face", &CharacterProperties::face);
        f.observe("gender", [](const CharacterProperties& c) { return c.gender; });
        f.observe("race", [](const CharacterProperties& c) { return c.race; });
        f.observe("idCard", [](const CharacterProperties& c) { return c.idCard; });
      });
  return type;
}

// The offset is drawn on first use and then shared, so distances between ids are kept: with offset
// 500, ids 10 and 12 become 510 and 512.
int CharacterProperties::Identity(int instanceId) {
  if (identityOffset.get() < 0) identityOffset = sg::Random::range(0, kIdentityOffsets);
  return instanceId + identityOffset.get();
}

// Multiplied as unsigned, so a large product wraps instead of overflowing a signed int: identities
// 100000 and 100001 give 10000100000, which wraps to 1410165408.
int CharacterProperties::identitySeed() const {
  return static_cast<int>(static_cast<std::uint32_t>(Identity(gameObject().instanceId())) *
                          static_cast<std::uint32_t>(Identity(instanceId())));
}

// Runs inside the template copy, before any creation form goes on.
void CharacterProperties::onCreated() {
  walkScript = getComponent<WalkTo>();
  // The forms that take a gender and race do not seed again, so their jacket draw continues from
  // the generator as the template copy left it.
  sg::Random::seed(identitySeed());
  // Idle souls animate at different paces.
  soul_parts::required(walkScript, "the WalkTo beside the soul").SetAnimSpeed(sg::Random::range(0.6f, 1.2f));
}

CharacterProperties& CharacterProperties::Instantiate(const sg::Template& body) {
  sg::GameObject* root = sg::world().instantiate(body);
  if (CharacterProperties* soul = root->getComponent<CharacterProperties>()) return *soul;
  throw GameError("the soul template '" + body.source() + "' has no CharacterProperties on its root");
}

// Must be called before FinishProperties, which tells every preset to destroy itself.
Preset& CharacterProperties::presetOf(Gender which) const {
  return soul_parts::required(GenderPresets.at(size_t(which)), "the preset of the soul's gender");
}

sg::GameObject* CharacterProperties::CreateCharacter(const sg::Template& body) {
  CharacterProperties& soul = Instantiate(body);
  // Seeds again, so that gender, race and clothes do not depend on how many draws were made while
  // the template was copied.
  sg::Random::seed(soul.identitySeed());
  soul.gender = Gender(sg::Random::range(0, 2));
  soul.race = Race(sg::Random::range(0, 3));
  soul.SetNose();
  soul.SetProperties(soul.presetOf(soul.gender));
  return soul.Paint(nullptr);
}

sg::GameObject* CharacterProperties::CreateCharacter(const sg::Template& body, Gender gender, Race race,
                                                     const std::vector<int>& stuffId) {
  CharacterProperties& soul = Instantiate(body, gender, race);
  soul.SetProperties(soul.presetOf(gender), stuffId);
  return soul.Paint(nullptr);
}

sg::GameObject* CharacterProperties::CreateCharacter(const sg::Template& body, Gender gender, Race race,
                                                     const std::vector<int>& stuffId,
                                                     const std::vector<glm::vec4>& colors) {
  CharacterProperties& soul = Instantiate(body, gender, race);
  soul.SetProperties(soul.presetOf(gender), stuffId);
  return soul.Paint(&colors);
}

sg::GameObject* CharacterProperties::CreateCharacter(const sg::Template& body, Gender gender, Race race,
                                                     const std::vector<int>& stuffId,
                                                     const std::vector<glm::vec4>& colors, bool outfit) {
  // The caller's flag replaces the random jacket draw that the other forms make.
  CharacterProperties& soul = Instantiate(body, gender, race);
  soul.SetProperties(soul.presetOf(gender), stuffId, outfit);
  return soul.Paint(&colors);
}

// The nose is handled only after the gender is stored, because SetNose reads it.
CharacterProperties& CharacterProperties::Instantiate(const sg::Template& body, Gender gender, Race race) {
  CharacterProperties& soul = Instantiate(body);
  soul.gender = gender;
  soul.race = race;
  soul.SetNose();
  return soul;
}

// A null `colors` leaves the garment colours to the painter; an empty list is not null and is
// handed over as given.
sg::GameObject* CharacterProperties::Paint(const std::vector<glm::vec4>* colors) {
  painter().PaintBodyStandard(*this);
  if (colors) {
    painter().PaintStuff(*this, *colors);
  } else {
    painter().PaintStuff(*this);
  }
  return &gameObject();
}

// The list is indexed by gender: a female soul loses entry 0, a male soul entry 1.
void CharacterProperties::SetNose() {
  // The nose of the other gender goes.
  sg::destroy(noses.at(gender == Gender::Female ? 0 : 1).get());
}

void CharacterProperties::SetProperties(Preset& preset) {
  TakeGarments(preset, nullptr);
  SaveOutfit();
  FinishProperties();
}

void CharacterProperties::SetProperties(Preset& preset, const std::vector<int>& id) {
  // Checked before any garment is taken, so a list of the wrong length leaves the presets unused.
  if (id.size() != kSlots) throw GameError("Id's count is not correct");
  TakeGarments(preset, &id);
  SaveOutfit();
  FinishProperties();
}

void CharacterProperties::SetProperties(Preset& preset, const std::vector<int>& id, bool outfitSave) {
  if (id.size() != kSlots) throw GameError("Id's count is not correct");
  TakeGarments(preset, &id);
  soul_parts::required(outfit, "the jacket").setActive(outfitSave);
  FinishProperties();
}

// One pick per slot in slot order: random without `id`, else the candidate at the slot's entry.
void CharacterProperties::TakeGarments(Preset& preset, const std::vector<int>* id) {
  const auto take = [&preset, id](Properties slot) {
    return id ? preset.GetStuff(slot, (*id)[size_t(slot)]) : preset.GetStuff(slot);
  };
  // Without ids, changing the order of these picks would change which garments a given seed
  // yields.
  hair = take(Properties::hair);
  shirt = take(Properties::shirt);
  pants = take(Properties::pants);
  boots = take(Properties::boots);
  outfit = take(Properties::jackets);
}

// The presets go last, once the garments have been taken from them. Both genders' presets are
// removed and empty handles are skipped, so a soul can be dressed only once.
void CharacterProperties::FinishProperties() {
  SetMesh();
  for (const auto& preset : GenderPresets)
    if (Preset* p = preset.get()) p->DestroySelf();
}

// The jacket is worn with probability one half.
void CharacterProperties::SaveOutfit() {
  // Draws 0 or 1 and shows the jacket on 0. SetMesh reads the outcome, so this has to run before
  // it.
  soul_parts::required(outfit, "the jacket").setActive(sg::Random::range(0, 2) == 0);
}

// An empty jacket handle counts as no jacket.
bool CharacterProperties::jacketShown() const {
  const sg::GameObject* jacket = outfit.get();
  return jacket && jacket->activeSelf();
}

void CharacterProperties::SetMesh() {
  // Returning here also skips the shirt change below, so the soul keeps its garments as taken.
  if (meshArray.size() < 2) {
    sg::log::warning("waring, no meshArray");
    return;
  }
  const bool jacket = jacketShown();
  // Mesh 1 serves female souls and any soul in a jacket; mesh 0 is only for a male without one.
  // With three meshes and such a male, entry 0 stays and entries 1 and 2 are destroyed.
  const size_t keep = gender == Gender::Female || jacket ? 1 : 0;
  for (size_t i = 0; i < meshArray.size(); ++i)
    if (i != keep) sg::destroy(meshArray[i].get());
  if (!jacket) return;
  sg::GameObject& worn = soul_parts::required(shirt, "the shirt");
  ReplaceableDress* dress = worn.getComponent<ReplaceableDress>();
  if (!dress)
    throw GameError("the shirt '" + worn.path() + "' has no ReplaceableDress to wear under a jacket");
  // Colours are painted afterwards, so the painter colours the variant.
  dress->SetReplaceable(*this);
}

// Stores the card and shows its halo, horns and tail on the figure; crimes appear only in the
// card's data. A card without devil eyes returns early and leaves the eyes untouched.
void CharacterProperties::SetIdCard(const IdCard& card) {
  idCard = card;
  SetMisc(Misc::Halo, card.halo());
  SetMisc(Misc::Horns, card.horns());
  SetMisc(Misc::Tails, card.tail());
  if (!card.devilEyes()) return;
  const sg::SpriteRef eyes = painter().GetEvilEyes();
  EyesWink* wink = getComponent<EyesWink>();
  if (!wink) throw GameError("the soul '" + gameObject().path() + "' has no EyesWink for its devil eyes");
  // The sprite goes both to EyesWink and to the face, so the eyes change at once and agree with
  // the open sprite that EyesWink holds.
  wink->open = eyes;
  soul_parts::required(soul_parts::required(face, "CharacterProperties.face").eyes, "Face.eyes").sprite =
      eyes;
}

void CharacterProperties::SetMisc(Misc which, bool active) {
  soul_parts::required(misc.at(size_t(which)), "a mark of the soul").setActive(active);
}

// This and the two setters below change only the stored card, not the figure. SetIdCard replaces
// the whole card, so call them after it or their values are lost.
void CharacterProperties::SetName(const std::string& name) { idCard.SetName(name); }
void CharacterProperties::SetCrime(const std::string& crime) { idCard.SetCrime(crime); }
void CharacterProperties::ShowCrime(bool show) { idCard.ShowCriminal(show); }

// Uses the stored gender, so that must be settled first. CardPhoto reads the same mouth, so set
// the emotion before taking the photo.
void CharacterProperties::SetEmotion(Mounth type) {
  Face& f = soul_parts::required(face, "CharacterProperties.face");
  painter().SetMounth(soul_parts::required(f.mounth, "Face.mounth"), type, gender);
}

void CharacterProperties::MoveToPosition(const glm::vec3& position, bool first) {
  // Depends on onCreated having found the WalkTo.
  soul_parts::required(walkScript, "the WalkTo beside the soul").MoveToPosition(position, first);
}
