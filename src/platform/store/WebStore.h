#pragma once
// Where the store's file lives in a browser. A page keeps no files between visits, so the file's text is
// handed to the page on every save, synchronously: an asynchronous file system sync does not finish
// while a page unloads, and a change made just before a reload or a closed tab would be lost. The page
// (web/page.js) keeps it in localStorage and IndexedDB. On the desktop the file itself is durable and
// these do nothing.
#include <filesystem>
#include <string>

namespace sg::web_store {

#ifdef __EMSCRIPTEN__
// Puts the text kept for `file` back into the file (in the page's memory) before the store reads it.
void restore(const std::filesystem::path& file);
// Keeps `text` as the content of `file`. False, with a warning, when the browser refuses (private mode,
// quota): the game goes on with what it holds in memory.
bool keep(const std::filesystem::path& file, const std::string& text);
#else
inline void restore(const std::filesystem::path&) {}
inline bool keep(const std::filesystem::path&, const std::string&) { return true; }
#endif

}  // namespace sg::web_store
