#pragma once
// A queue of `Count` random souls (random gender, race, garments, jacket and colours).
#include "IQueueFactory.h"
#include "souls/CharacterBuilder.h"

template <int Count>
class RandomQueueFactory : public IQueueFactory {
 public:
  SoulList MakeQueue(CharacterBuilder& builder) override {
    SoulList souls;
    souls.reserve(Count);
    for (int i = 0; i < Count; ++i) souls.push_back(soulOf(builder.CreateCharacter()));
    return souls;
  }
};
