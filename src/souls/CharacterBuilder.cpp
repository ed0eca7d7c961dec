/*
 * Passes soul creation on to CharacterProperties with the template held in `body`. Each overload
 * goes through soulTemplate first, so a builder without a template throws before any object is
 * made. The overloads differ in how much the caller fixes: nothing, then gender, race and garment
 * ids, then colours too, and last the jacket.
 */
#include "souls/CharacterBuilder.h"

#include "platform/scene/Fields.h"
#include "rules/GameError.h"
#include "souls/CharacterProperties.h"

const sg::ComponentType& CharacterBuilder::staticType() {
  static const auto type = sg::ComponentType::of<CharacterBuilder>(
      "CharacterBuilder", [](sg::Fields<CharacterBuilder>& f) { f.field("body", &CharacterBuilder::body); });
  return type;
}

const sg::Template& CharacterBuilder::soulTemplate() const {
  if (!body.target) throw GameError("CharacterBuilder on '" + gameObject().path() + "' has no soul template");
  return *body.target;
}

sg::GameObject* CharacterBuilder::CreateCharacter() {
  return CharacterProperties::CreateCharacter(soulTemplate());
}

sg::GameObject* CharacterBuilder::CreateCharacter(Gender gender, Race race, const std::vector<int>& stuffId) {
  return CharacterProperties::CreateCharacter(soulTemplate(), gender, race, stuffId);
}

// The jacket's visibility is still drawn at random here; the form with `outfit` fixes it.
sg::GameObject* CharacterBuilder::CreateCharacter(Gender gender, Race race, const std::vector<int>& stuffId,
                                                  const std::vector<glm::vec4>& colors) {
  return CharacterProperties::CreateCharacter(soulTemplate(), gender, race, stuffId, colors);
}

sg::GameObject* CharacterBuilder::CreateCharacter(Gender gender, Race race, const std::vector<int>& stuffId,
                                                  const std::vector<glm::vec4>& colors, bool outfit) {
  return CharacterProperties::CreateCharacter(soulTemplate(), gender, race, stuffId, colors, outfit);
}
