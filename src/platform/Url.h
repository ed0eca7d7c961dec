#pragma once
#include <functional>
#include <string>

namespace sg {

// Opens a web page in the user's browser. Only http:// and https:// addresses are opened; anything
// else is refused with a log line. Returns whether the address was handed on.
bool openUrl(const std::string& url);

// The window backend installs the real opener; without one (headless) the address is only logged.
void setUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace sg
