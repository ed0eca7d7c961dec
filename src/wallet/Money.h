#pragma once
// The wallet: the cash and star balances, kept only in the preference store (under "Cash" and "Stars")
// and read afresh on every call. Every successful change is saved at once and then announced through
// newOperation, so displays can refresh.
#include <string>

#include "platform/scene/Event.h"

class Money {
 public:
  Money() = delete;

  static constexpr int TYPE_CASH = 0;
  static constexpr int TYPE_STARS = 1;

  // Raised after every successful Add or Draw, once the store has been saved.
  static sg::Event<> newOperation;

  // The balance of currency `type`; 0 when nothing was ever stored.
  static int Get(int type);
  // Credits `sum`. A balance that would pass the largest 32-bit value stops there instead of wrapping.
  static void Add(int sum, int type);
  // Credits a payout of both currencies with one save, so a crash keeps all of it or none; any other
  // write pending in the store (the level a queue reached, say) goes to disk with it. Both amounts are
  // checked before anything is written. Raises newOperation once.
  static void Pay(int cash, int stars);
  // Spends `sum` when the stored balance covers it (an exact balance goes to 0) and returns true. With
  // too little, or no balance ever stored, nothing is written, saved or raised and it returns false.
  static bool Draw(int sum, int type);

 private:
  // Throws "Sum must be more or equal than 0" for a negative amount.
  static void CheckSum(int sum);
  // Writes the credited balance without saving; the amount and the type are already checked.
  static void Credit(int sum, const std::string& key);
  // The store key of a currency; throws "Wrong type" for anything but TYPE_CASH and TYPE_STARS.
  static std::string TypeGet(int type);
};
