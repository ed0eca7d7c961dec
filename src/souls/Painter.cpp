/*
 * Picks sprites and colours and writes them into a soul's renderers. PaintBodyStandard covers
 * skin, mouth and eyes, while the two PaintStuff forms colour the hair, eyebrows and garments,
 * which must have been chosen beforehand. Random choices come from one shared generator that the
 * random PaintStuff reseeds midway, so the order of its draws matters. The picture and skin lists
 * are registered as fields and read with bounds checks, so a list that is too short throws.
 */
#include "souls/Painter.h"

#include <cstdint>

#include "platform/core/Random.h"
#include "platform/scene/Fields.h"
#include "registry/LinkManager.h"
#include "souls/CharacterProperties.h"
#include "souls/Face.h"
#include "souls/Properties.h"
#include "souls/SoulParts.h"

namespace {

// Saturation and value bounds of random garment colours, and of the hair colour.
constexpr float kGarmentSaturationMin = 0.68f;
constexpr float kGarmentSaturationMax = 0.73f;
constexpr float kHairSaturation = 0.73f;
// Trousers of the two-tone scheme are the shirt's colour this much darker.
constexpr float kTrousersShade = 0.8f;

// The hue is free while saturation stays in a narrow band and value at 1, so garments differ in
// hue but are about equally vivid.
glm::vec4 randomGarmentColor() {
  return sg::Random::colorHSV(0.0f, 1.0f, kGarmentSaturationMin, kGarmentSaturationMax, 1.0f, 1.0f);
}

void paint(const sg::Handle<sg::GameObject>& garment, const char* what, const glm::vec4& color) {
  soul_parts::mainRenderer(soul_parts::required(garment, what)).material.setColor(color);
}

// The soul's identity number times 1.5, truncated, wrapped to 32 bits rather than overflowing.
int paintSeed(int identity) {
  // The 64-bit step holds the product of any int: an identity of 7 gives 10, and 2000000000 gives
  // 3000000000, which wraps to -1294967296.
  const auto scaled = static_cast<std::int64_t>(static_cast<float>(identity) * 1.5f);
  return static_cast<int>(static_cast<std::uint32_t>(scaled));
}

}  // namespace

const sg::ComponentType& Painter::staticType() {
  static const auto type = sg::ComponentType::of<Painter>("Painter", [](sg::Fields<Painter>& f) {
    f.field("skins", &Painter::skins);
    f.field("maleMounths", &Painter::maleMounths);
    f.field("femaleMounths", &Painter::femaleMounths);
    f.field("maleEyes", &Painter::maleEyes);
    f.field("femaleEyes", &Painter::femaleEyes);
    f.field("asianEyes", &Painter::asianEyes);
    f.field("devilEyes", &Painter::devilEyes);
  });
  return type;
}

void Painter::onCreated() { LinkManager::painter = this; }

const sg::SpriteRef& Painter::pick(const std::vector<sg::SpriteRef>& pictures) {
  // The upper bound is exclusive, so three pictures give index 0, 1 or 2. An empty list has no
  // valid index and throws.
  return pictures.at(size_t(sg::Random::range(0, int(pictures.size()))));
}

// Race, gender and card are read from the soul, so they have to be stored before this runs.
void Painter::PaintBodyStandard(CharacterProperties& character) {
  SetSkin(character, character.race);
  Face& face = soul_parts::required(character.face, "CharacterProperties.face");
  SetMounth(soul_parts::required(face.mounth, "Face.mounth"), Mounth::Smile, character.gender);
  SetEyes(soul_parts::required(face.eyes, "Face.eyes"), character.race, character.gender,
          character.GetIdCard());
}

void Painter::SetSkin(CharacterProperties& character, Race race) {
  const glm::vec4 skin = GetSkin(race);
  for (const auto& part : character.bodyParts) paint(part, "a body part", skin);
}

// The race's value is the index, so `skins` needs one colour per race in the enum's order.
glm::vec4 Painter::GetSkin(Race race) const { return skins.at(size_t(race)); }

void Painter::SetMounth(sg::PictureRenderer& rendererMounth, Mounth type, Gender gender) {
  const auto& mouths = gender == Gender::Male ? maleMounths : femaleMounths;
  rendererMounth.sprite = mouths.at(size_t(type));
}

void Painter::SetEyes(sg::PictureRenderer& eyes, Race race, Gender gender, const IdCard& card) {
  // The first match wins: devil eyes on the card outrank race, and the Asian list outranks gender,
  // so it serves both genders.
  const auto& pictures = card.devilEyes()           ? devilEyes
                         : race == Race::Asian      ? asianEyes
                         : gender == Gender::Female ? femaleEyes
                                                    : maleEyes;
  eyes.sprite = pick(pictures);
}

sg::SpriteRef Painter::GetEyesForCard(Gender gender, Race race) {
  const auto& pictures = race == Race::Asian ? asianEyes : gender == Gender::Male ? maleEyes : femaleEyes;
  // This is a fresh draw, not a look at the soul's face, so the two pictures can differ.
  return pick(pictures);
}

sg::SpriteRef Painter::GetEvilEyes() { return pick(devilEyes); }

void Painter::ColorHair(const std::vector<sg::Material*>& materials) {
  // Drawn once outside the loop, which is what gives hair and eyebrows the same colour.
  const float hue = sg::Random::range(0.0f, 1.0f);
  const glm::vec4 color(sg::hsvToRgb(hue, kHairSaturation, 1.0f), 1.0f);
  for (sg::Material* material : materials) material->setColor(color);
}

void Painter::PaintStuff(CharacterProperties& character) {
  std::vector<sg::Material*> hairMaterials{
      &soul_parts::mainRenderer(soul_parts::required(character.hair, "the hair")).material};
  for (const auto& brow : character.brows) {
    const sg::GameObject& object = soul_parts::required(brow, "an eyebrow");
    sg::MeshRenderer* renderer = soul_parts::plainRenderer(object);
    // An eyebrow may carry either kind of renderer; one with neither is left out.
    if (!renderer) renderer = soul_parts::skinnedRenderer(object);
    if (renderer) hairMaterials.push_back(&renderer->material);
  }
  ColorHair(hairMaterials);

  // Gives 0 or 1. It is drawn before the reseed, so the scheme, like the hair colour, follows the
  // generator's running sequence and not the soul's seed.
  const int coin = sg::Random::range(0, 2);
  // Garment colours come from the soul's own seed, so souls made in one frame differ.
  sg::Random::seed(paintSeed(CharacterProperties::Identity(character.instanceId())));
  // Both schemes draw these two first, so a given seed yields the same c1 and c2 whichever way the
  // coin falls.
  const glm::vec4 c1 = randomGarmentColor();
  const glm::vec4 c2 = randomGarmentColor();
  glm::vec4 jacket, shirt, trousers, boots;
  if (coin == 1) {
    jacket = c2;
    shirt = c1;
    // Only red, green and blue are scaled: a shirt of (1.0, 0.5, 0.3) gives trousers of (0.8, 0.4,
    // 0.24), still with alpha 1.
    trousers = glm::vec4(glm::vec3(c1) * kTrousersShade, 1.0f);
    boots = c2;
  } else {
    const glm::vec4 c3 = randomGarmentColor();
    jacket = c3;
    shirt = c1;
    trousers = c2;
    boots = c1;
  }
  if (character.outfit) paint(character.outfit, "the jacket", jacket);
  paint(character.shirt, "the shirt", shirt);
  paint(character.pants, "the trousers", trousers);
  paint(character.boots, "the boots", boots);
}

void Painter::PaintStuff(CharacterProperties& character, const std::vector<glm::vec4>& colors) {
  // The slot's numeric value is the index here, so reordering Properties would shift the colours
  // of every caller's list.
  paint(character.hair, "the hair", colors.at(size_t(Properties::hair)));
  paint(character.shirt, "the shirt", colors.at(size_t(Properties::shirt)));
  paint(character.pants, "the trousers", colors.at(size_t(Properties::pants)));
  paint(character.boots, "the boots", colors.at(size_t(Properties::boots)));
  paint(character.outfit, "the jacket", colors.at(size_t(Properties::jackets)));
  for (const auto& brow : character.brows)
    if (sg::MeshRenderer* renderer = soul_parts::plainRenderer(soul_parts::required(brow, "an eyebrow")))
      renderer->material.setColor(colors.at(size_t(Properties::hair)));
}
