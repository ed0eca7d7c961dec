/*
 * Draws card texts from the fixed lists: two draws make a name, one makes a deed.
 */
#include "rules/TextHandler.h"

#include <span>

#include "platform/core/Random.h"

namespace {

// Relies on range leaving out its upper bound: 6 bad deeds give indexes 0 to 5. The list must not
// be empty.
std::string_view pick(std::span<const std::string_view> list) {
  return list[static_cast<size_t>(sg::Random::range(0, static_cast<int>(list.size())))];
}

}  // namespace

std::string TextHandler::GetName(Gender gender) {
  const std::string_view first = gender == Gender::Male ? pick(maleName) : pick(femaleName);
  const std::string_view last = pick(furnames);
  std::string name;
  name.reserve(first.size() + 1 + last.size());
  name.append(first).append(" ").append(last);
  return name;
}

std::string TextHandler::GetActs(bool bad) { return std::string(bad ? pick(badActs) : pick(goodActs)); }
