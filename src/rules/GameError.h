#pragma once
// A failure of the game's own logic. what() is the fixed message players' logs and tests look for.
#include <stdexcept>
#include <string>

class GameError : public std::runtime_error {
 public:
  explicit GameError(const std::string& message) : std::runtime_error(message) {}
};
