/*
 * Turns a fixed table into a queue: each row becomes one CreateCharacter call, and row order is
 * queue order. The scripted names of this stage are matched by position, so the table needs six
 * rows, and reordering them means reordering the names.
 */
#include "QueueLevel1Stage1.h"

#include <glm/vec4.hpp>
#include <vector>

#include "souls/CharacterBuilder.h"
#include "souls/ColorsBase.h"

namespace {

struct ScriptedSoul {
  Gender gender;
  Race race;
  // Runs parallel to colors: entry i of one belongs with entry i of the other. Only the hair entry
  // differs from 0 in the table.
  std::vector<int> stuffId;       // hair, shirt, trousers, boots, jacket
  std::vector<glm::vec4> colors;  // in the same order
  // Both lists carry a jacket entry whether this is true or false.
  bool outfit;
};

// Builds the table anew on each call and returns it by value, so the caller's loop owns its rows.
std::vector<ScriptedSoul> scriptedSouls() {
  using C = ColorsBase;
  constexpr Gender M = Gender::Male, F = Gender::Female;
  // clang-format off
  return {
      {M, Race::Euro,  {0, 0, 0, 0, 0}, {C::purple,      C::red,    C::white,  C::white,  C::white},  true},
      {F, Race::Euro,  {0, 0, 0, 0, 0}, {C::yellow,      C::orange, C::yellow, C::orange, C::black},  false},
      {F, Race::Euro,  {1, 0, 0, 0, 0}, {C::brown,       C::white,  C::blue,   C::purple, C::blue},   true},
      {M, Race::Asian, {0, 0, 0, 0, 0}, {C::white,       C::blue,   C::white,  C::gray,   C::purple}, true},
      {M, Race::Afro,  {2, 0, 0, 0, 0}, {C::black,       C::red,    C::black,  C::red,    C::black},  false},
      {F, Race::Euro,  {2, 0, 0, 0, 0}, {C::lightYellow, C::yellow, C::gray,   C::white,  C::white},  false},
  };
  // clang-format on
}

}  // namespace

SoulList QueueLevel1Stage1::MakeQueue(CharacterBuilder& builder) {
  SoulList souls;
  for (const ScriptedSoul& s : scriptedSouls())
    souls.push_back(soulOf(builder.CreateCharacter(s.gender, s.race, s.stuffId, s.colors, s.outfit)));
  return souls;
}
