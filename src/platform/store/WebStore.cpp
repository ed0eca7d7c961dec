#include "WebStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/Log.h"

namespace {

// The page's store (web/page.js: localStorage and IndexedDB) when it has one, else localStorage.
// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off
// The text kept under `key`, as a malloc'd string, or null when there is none or storage is refused.
EM_JS(char*, soulgate_storage_get, (const char* key), {
  try {
    const name = UTF8ToString(key);
    const text = Module.soulgateStore ? Module.soulgateStore.get(name) : localStorage.getItem(name);
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  } catch (e) {
    if (Module.soulgateStorageRefused) Module.soulgateStorageRefused(e);
    return 0;
  }
});

// 1 when the browser took the text.
EM_JS(int, soulgate_storage_set, (const char* key, const char* text), {
  try {
    const name = UTF8ToString(key);
    if (Module.soulgateStore) Module.soulgateStore.set(name, UTF8ToString(text));
    else localStorage.setItem(name, UTF8ToString(text));
    return 1;
  } catch (e) {
    if (Module.soulgateStorageRefused) Module.soulgateStorageRefused(e);
    return 0;
  }
});

// clang-format on

std::string storageKey(const std::filesystem::path& file) { return "soulgate:" + file.string(); }

}  // namespace

namespace sg::web_store {

void restore(const std::filesystem::path& file) {
  char* text = soulgate_storage_get(storageKey(file).c_str());
  if (!text) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  std::free(text);
}

bool keep(const std::filesystem::path& file, const std::string& text) {
  if (soulgate_storage_set(storageKey(file).c_str(), text.c_str())) return true;
  static bool warned = false;
  if (!warned) {
    warned = true;
    log::warning(
        "The browser refuses to keep the saved game (private browsing or full storage): "
        "progress lasts only while this page stays open");
  }
  return false;
}

}  // namespace sg::web_store

#endif
