#include "GameComponents.h"

#include "dev/ClickCounter.h"
#include "platform/ComponentType.h"

namespace app {

void registerGameComponents() { sg::ComponentRegistry::add(dev::ClickCounter::staticType()); }

}  // namespace app
