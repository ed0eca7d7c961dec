#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace sg {

// Opens a web page in the user's browser. Only http:// and https:// addresses are opened; anything
// else is refused with a log line. Returns whether the address was handed on.
bool openUrl(const std::string& url);

// Whether openUrl would hand this address on: http:// or https://, a host, and only printable ASCII.
bool isWebAddress(std::string_view url);

// The window backend installs the real opener; without one (headless) the address is only logged.
void setUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace sg
