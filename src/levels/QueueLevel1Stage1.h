#pragma once
// The six scripted souls of the very first queue: fixed bodies, garments, colours and jackets.
#include "IQueueFactory.h"

class QueueLevel1Stage1 : public IQueueFactory {
 public:
  SoulList MakeQueue(CharacterBuilder& builder) override;
};
