#pragma once
// The six random souls of level 1's later stages.
#include "rules/RandomQueueFactory.h"

class QueueRandomShort : public RandomQueueFactory<6> {};
