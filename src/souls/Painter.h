#pragma once
// Gives souls their looks: skin by race, mouth by gender and mood, eyes by race, gender and card, and the
// colours of hair, eyebrows and garments, drawn at random within fixed bounds or given by the caller.
// It also hands eye pictures and skin colours to the card photo and devil eyes to soul assembly. One
// per gate scene, reached through LinkManager::painter, where it registers itself when created.
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/PictureRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "rules/Gender.h"
#include "rules/IdCard.h"
#include "souls/Mounth.h"
#include "souls/Race.h"

class CharacterProperties;

class Painter : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Skin, a smiling mouth and ordinary eyes for a new soul.
  void PaintBodyStandard(CharacterProperties& character);
  // Random colours: one bright hair colour shared by the eyebrows, and the garments in a two-tone or a
  // three-colour scheme drawn from the soul's own seed.
  void PaintStuff(CharacterProperties& character);
  // Given colours in slot order (hair, shirt, trousers, boots, jacket); the eyebrows take the hair's.
  // Fewer than 5 colours fail with std::out_of_range after the slots before the missing one are painted.
  void PaintStuff(CharacterProperties& character, const std::vector<glm::vec4>& colors);
  void SetMounth(sg::PictureRenderer& rendererMounth, Mounth type, Gender gender);
  // An ordinary eye picture for the card photo; never devil eyes.
  sg::SpriteRef GetEyesForCard(Gender gender, Race race);
  sg::SpriteRef GetEvilEyes();
  glm::vec4 GetSkin(Race race) const;

 protected:
  void onCreated() override;

 private:
  void ColorHair(const std::vector<sg::Material*>& materials);
  void SetSkin(CharacterProperties& character, Race race);
  void SetEyes(sg::PictureRenderer& eyes, Race race, Gender gender, const IdCard& card);
  static const sg::SpriteRef& pick(const std::vector<sg::SpriteRef>& pictures);

  std::vector<glm::vec4> skins;
  std::vector<sg::SpriteRef> maleMounths;
  std::vector<sg::SpriteRef> femaleMounths;
  std::vector<sg::SpriteRef> maleEyes;
  std::vector<sg::SpriteRef> femaleEyes;
  std::vector<sg::SpriteRef> asianEyes;
  std::vector<sg::SpriteRef> devilEyes;
};
