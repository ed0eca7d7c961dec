#include "StaticState.h"

#include <map>
#include <mutex>
#include <vector>

namespace sg {
namespace {

struct Registry {
  std::mutex mutex;
  // Tokens only grow, so ordering by token is registration order.
  std::map<int, StaticState::ResetFn> resets;
  int nextToken = 1;
};

// Never destroyed: statics of other files register in their constructors and remove themselves in their
// destructors, which may run before or after this file's statics go away.
Registry& registry() {
  static Registry* instance = new Registry();
  return *instance;
}

}  // namespace

int StaticState::add(ResetFn fn) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const int token = r.nextToken++;
  r.resets.emplace(token, std::move(fn));
  return token;
}

void StaticState::remove(int token) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.resets.erase(token);
}

void StaticState::resetAll() {
  Registry& r = registry();
  std::vector<int> tokens;
  {
    std::lock_guard lock(r.mutex);
    tokens.reserve(r.resets.size());
    for (const auto& [token, fn] : r.resets) tokens.push_back(token);
  }
  // A reset may add or remove others (or itself). Resets added now wait for the next resetAll; a reset
  // removed before its turn is skipped, as its owner may be gone. Each runs from a copy so it may remove
  // itself while running.
  for (int token : tokens) {
    ResetFn fn;
    {
      std::lock_guard lock(r.mutex);
      auto it = r.resets.find(token);
      if (it == r.resets.end()) continue;
      fn = it->second;
    }
    if (fn) fn();
  }
}

}  // namespace sg
