#pragma once
// The ten random souls of every level from 2 on.
#include "RandomQueueFactory.h"

class QueueRandomLong : public RandomQueueFactory<10> {};
