/*
 * Changes the stored balances in one order: check the arguments, write the keys, save, then raise
 * newOperation. A listener that calls Get therefore reads the new balance, and a throw from a
 * check leaves the store as it was.
 */
#include "Money.h"

#include <cstdint>
#include <limits>

#include "platform/store/Prefs.h"
#include "rules/GameError.h"

sg::Event<> Money::newOperation;

int Money::Get(int type) { return sg::Prefs::getInt(TypeGet(type)); }

void Money::Add(int sum, int type) {
  // The amount is checked first, so a call wrong in both ways reports the amount.
  CheckSum(sum);
  Credit(sum, TypeGet(type));
  sg::Prefs::save();
  newOperation.raise();
}

void Money::Pay(int cash, int stars) {
  CheckSum(cash);
  CheckSum(stars);
  Credit(cash, TypeGet(TYPE_CASH));
  Credit(stars, TypeGet(TYPE_STARS));
  sg::Prefs::save();
  newOperation.raise();
}

void Money::Credit(int sum, const std::string& key) {
  // Summed in 64 bits, since 2147483647 + 10 overflows an int; the result is then cut to
  // 2147483647.
  std::int64_t balance = sum;
  if (sg::Prefs::hasKey(key)) balance += sg::Prefs::getInt(key);
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  sg::Prefs::setInt(key, static_cast<int>(balance > kMax ? kMax : balance));
}

bool Money::Draw(int sum, int type) {
  CheckSum(sum);
  const std::string key = TypeGet(type);
  if (!sg::Prefs::hasKey(key)) return false;
  const int balance = sg::Prefs::getInt(key);
  // With `sum` not negative and covered, the subtraction can't overflow or go below 0: 30 out of
  // 50 leaves 20.
  if (balance < sum) return false;
  sg::Prefs::setInt(key, balance - sum);
  sg::Prefs::save();
  newOperation.raise();
  return true;
}

void Money::CheckSum(int sum) {
  if (sum < 0) throw GameError("Sum must be more or equal than 0");
}

std::string Money::TypeGet(int type) {
  switch (type) {
    case TYPE_CASH:
      return "Cash";
    case TYPE_STARS:
      return "Stars";
    default:
      throw GameError("Wrong type");
  }
}
