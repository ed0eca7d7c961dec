#pragma once

namespace sg {

// Sanitized builds check for leaks when the program ends. The GL driver keeps a few allocations for the
// whole process, and SDL unloads it with the last window, after which the report can no longer name
// the driver's code to pass it over. This keeps every library loaded now in memory until exit, and the
// build names the driver's libraries as known leakers. Does nothing in other builds.
void keepLibrariesForLeakCheck();

}  // namespace sg
