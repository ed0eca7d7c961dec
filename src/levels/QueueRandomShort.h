#pragma once
// The six random souls of level 1's later stages.
#include "RandomQueueFactory.h"

class QueueRandomShort : public RandomQueueFactory<6> {};
