#pragma once
// The texts printed on identity cards: random full names and random deeds. The lists are fixed data;
// an entry listed twice is meant to come up twice as often.
#include <array>
#include <string>
#include <string_view>

#include "rules/Gender.h"

class TextHandler {
 public:
  TextHandler() = delete;

  // First name, one space, surname. Male souls take male first names; any other gender female ones.
  // The first name is drawn before the surname.
  static std::string GetName(Gender gender);
  // A random bad deed when `bad`, else a random good one.
  static std::string GetActs(bool bad);

  static constexpr std::array<std::string_view, 25> maleName{
      "Barry",  "Julian",  "Anthony", "Kelly",  "Edmund", "Justine", "Nicola", "Dominique", "William",
      "Jordan", "Anthony", "Walter",  "Jeremy", "Mervyn", "Ronald",  "Roger",  "James",     "Derek",
      "Eric",   "Macon",   "Kevin",   "Andrew", "Austin", "Jekson",  "Eric"};

  static constexpr std::array<std::string_view, 24> femaleName{
      "Emily",   "Doris",   "Candice", "Wanda",   "Shelley", "Tracy",    "Christine", "Helen",
      "Miranda", "Beverly", "Lorin",   "Marilyn", "Agnes",   "Cornelia", "Elsie",     "Ronda",
      "Johanna", "Elaine",  "Debbie",  "Brenda",  "Grace",   "Merilyn",  "Emil",      "Letitia"};

  static constexpr std::array<std::string_view, 50> furnames{
      "Stewart",  "Sims",     "Mathews", "Garrison", "Powell",  "Atcheson", "Gerald", "Backer",   "Ayrton",
      "Evans",    "Enderson", "Dorsey",  "Melton",   "Newton",  "Tate",     "Flynn",  "Daniels",  "Enderson",
      "Gimson",   "Goodman",  "Backer",  "Adamson",  "Andrews", "Crossman", "Carter", "Hamphrey", "Dutton",
      "Cramer",   "Gate",     "Ford",    "Daniels",  "Shelton", "Bridges",  "Moody",  "Peters",   "Maxwell",
      "Andrews",  "Gardner",  "Carroll", "Gate",     "White",   "Atcheson", "Wilson", "Abramson", "Farrell",
      "Stafford", "Doyle",    "Cole",    "Bryan",    "Miller"};

  static constexpr std::array<std::string_view, 17> goodActs{"Loves cats",
                                                             "Stole an icecream from a kid once",
                                                             "Respects Americans",
                                                             "Had a cheap car",
                                                             "Loves dogs",
                                                             "Loves birds",
                                                             "Respects Chinese",
                                                             "Respects Japanese",
                                                             "Helped a granny cross the road once",
                                                             "Likes fruit",
                                                             "Used to play piano",
                                                             "Likes football",
                                                             "Vegetarian",
                                                             "Likes to drive",
                                                             "Likes music",
                                                             "Likes drawing",
                                                             "Likes math"};

  static constexpr std::array<std::string_view, 6> badActs{
      "Worships Satan", "Was a criminal", "Crazy feminist", "Racist", "Hates Asian", "Hates USA"};
};
