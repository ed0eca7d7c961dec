#pragma once
// The identity card of one soul: what the player reads and what the rules judge. A plain value, copied
// whenever it is passed. The five marks are fixed at construction, so a card with a mark changed is a new
// card, and every new card starts with no deed text and its deed line shown; card sampling relies on it.
#include <string>
#include <utility>

#include "rules/Gender.h"

class IdCard {
 public:
  // The blank card: no name, age 0, male, no marks.
  IdCard() = default;
  IdCard(std::string name, int age, Gender gender, bool horns, bool tail, bool devilEyes, bool crimes,
         bool halo);

  void SetName(std::string name) { name_ = std::move(name); }
  void SetCrime(std::string criminal) { customCriminal_ = std::move(criminal); }
  void ShowCriminal(bool show) { showCriminal_ = show; }

  const std::string& name() const { return name_; }
  int age() const { return age_; }
  Gender gender() const { return gender_; }
  bool horns() const { return horns_; }
  bool tail() const { return tail_; }
  bool devilEyes() const { return devilEyes_; }
  bool crimes() const { return crimes_; }
  bool halo() const { return halo_; }
  // The deed line's text; empty when no deed was chosen.
  const std::string& customCriminal() const { return customCriminal_; }
  bool showCriminal() const { return showCriminal_; }

  bool operator==(const IdCard&) const = default;

 private:
  std::string name_;
  int age_ = 0;
  Gender gender_ = Gender::Male;
  bool horns_ = false;
  bool tail_ = false;
  bool devilEyes_ = false;
  bool crimes_ = false;
  bool halo_ = false;
  std::string customCriminal_;
  bool showCriminal_ = true;
};
