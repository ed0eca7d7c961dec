#pragma once
// On the gate's queue object: makes souls from the soul template `body`. Each form forwards to the
// CharacterProperties form of the same shape and returns the new soul's root object.
#include <glm/vec4.hpp>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "rules/Gender.h"
#include "souls/Race.h"

class CharacterBuilder : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::TemplateRef body;

  sg::GameObject* CreateCharacter();
  sg::GameObject* CreateCharacter(Gender gender, Race race, const std::vector<int>& stuffId);
  sg::GameObject* CreateCharacter(Gender gender, Race race, const std::vector<int>& stuffId,
                                  const std::vector<glm::vec4>& colors);
  sg::GameObject* CreateCharacter(Gender gender, Race race, const std::vector<int>& stuffId,
                                  const std::vector<glm::vec4>& colors, bool outfit);

 private:
  const sg::Template& soulTemplate() const;
};
