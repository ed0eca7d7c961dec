#include "Url.h"

#include <string_view>

#include "platform/core/Log.h"

namespace sg {
namespace {

using Opener = std::function<bool(const std::string&)>;

// The platform's, not the game's: the backend installs it for as long as it lives, so a fresh world
// (which puts the game's static state back to launch) must not take it away.
Opener& opener() {
  static Opener* instance = new Opener();
  return *instance;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// Returns why the address may not be opened, or nullptr when it may.
const char* refusal(std::string_view url) {
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // The address goes to the system's opener: no spaces or control characters that could split it,
    // and only ASCII (a non-ASCII address must be percent-encoded) so no Unicode space hides in it.
    if (u <= 0x20 || u >= 0x7f) return "it contains a space, a control character or a non-ASCII byte";
  }
  const std::size_t separator = url.find("://");
  if (separator == std::string_view::npos) return "it is not an http:// or https:// address";
  const std::string_view scheme = url.substr(0, separator);
  if (!equalsIgnoringCase(scheme, "http") && !equalsIgnoringCase(scheme, "https")) {
    return "only http and https addresses are opened";
  }
  std::string_view authority = url.substr(separator + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // The host is what stands between any "user@" and any ":port".
  const std::size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (!host.empty() && host.front() != '[') host = host.substr(0, host.find(':'));
  if (host.empty()) return "it names no host";
  return nullptr;
}

}  // namespace

bool openUrl(const std::string& url) {
  if (const char* why = refusal(url)) {
    log::warning("Refused to open \"" + url + "\": " + why);
    return false;
  }
  // A copy, so the opener may replace itself while it runs.
  if (const Opener open = opener()) return open(url);
  log::info("Would open " + url);
  return true;
}

bool isWebAddress(std::string_view url) { return refusal(url) == nullptr; }

void setUrlOpener(std::function<bool(const std::string&)> newOpener) { opener() = std::move(newOpener); }

}  // namespace sg
