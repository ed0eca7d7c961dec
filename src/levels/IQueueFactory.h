#pragma once
// Makes the souls of one (level, stage), head of the queue first.
#include "SoulList.h"

class CharacterBuilder;

class IQueueFactory {
 public:
  virtual ~IQueueFactory() = default;
  virtual SoulList MakeQueue(CharacterBuilder& builder) = 0;
};
