/*
 * Keeps one process-wide list of files still to be fetched, filled by load() from the build's list
 * and used by the lookups and by the page's callback. Each entry goes one way, from coming to
 * arrived, and a counter of those still coming lets the frequent questions be answered without a
 * search. The page reports a file through soulgate_file_arrived(), which marks the entry and logs
 * why the file cannot be used, if it cannot.
 */
#include "LaterFiles.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define SOULGATE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define SOULGATE_EXPORT
#endif

#include "Assets.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

namespace sg {
namespace {

struct Entry {
  std::string relative;
  double seconds = 0.0;
  bool arrived = false;
};

struct State {
  std::filesystem::path root;
  std::vector<Entry> entries;  // a few dozen: looked through in order
  size_t coming = 0;
};

State& state() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static State* instance = new State();
  return *instance;
}

Entry* find(const std::filesystem::path& file) {
  State& s = state();
  // Once everything has arrived this finds nothing, so seconds() gives 0 even for a listed sound.
  if (s.coming == 0) return nullptr;
  // Compares text without touching the disk: with root "assets", "assets/music/a.ogg" becomes
  // "music/a.ogg".
  const std::string relative = file.lexically_relative(s.root).generic_string();
  for (Entry& e : s.entries)
    if (e.relative == relative) return &e;
  return nullptr;
}

}  // namespace

void LaterFiles::load(const std::filesystem::path& assetRoot) {
  clear();
  State& s = state();
  s.root = assetRoot;
  const auto file = assetRoot / kLaterFilesList;
  if (!assetFileProblem(file).empty()) return;
  std::istringstream lines(readTextFile(file));
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (line.empty()) continue;
    std::istringstream words(line);
    Entry e;
    std::string seconds;
    words >> e.relative >> seconds;
    if (!seconds.empty()) {
      char* end = nullptr;
      e.seconds = std::strtod(seconds.c_str(), &end);
      // The whole word must be a number, so "12.5s" is refused; the negated test also catches NaN.
      if (*end != '\0' || !(e.seconds >= 0.0))
        throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": \"" + seconds +
                                 "\" is no length in seconds");
    }
    s.entries.push_back(std::move(e));
  }
  s.coming = s.entries.size();
}

void LaterFiles::clear() {
  State& s = state();
  s.entries.clear();
  s.coming = 0;
}

bool LaterFiles::anyComing() { return state().coming > 0; }

bool LaterFiles::coming(const std::filesystem::path& file) {
  const Entry* e = find(file);
  return e && !e->arrived;
}

double LaterFiles::seconds(const std::filesystem::path& file) {
  const Entry* e = find(file);
  return e ? e->seconds : 0.0;
}

std::string LaterFiles::arrived(const std::string& relative) {
  State& s = state();
  const auto e = std::find_if(s.entries.begin(), s.entries.end(),
                              [&](const Entry& x) { return x.relative == relative; });
  if (e == s.entries.end()) return "it is not one of the files that come later";
  // A repeated report must not count twice, or the unsigned counter would wrap below zero.
  if (!e->arrived) {
    e->arrived = true;
    --s.coming;
  }
  // The entry counts as arrived even when this reports a problem.
  return assetFileProblem(s.root / relative);
}

std::vector<std::string> LaterFiles::stillComing() {
  std::vector<std::string> out;
  for (const Entry& e : state().entries)
    if (!e.arrived) out.push_back(e.relative);
  return out;
}

}  // namespace sg

// The page calls this once it has written a file of the list into the assets folder.
extern "C" SOULGATE_EXPORT void soulgate_file_arrived(const char* relative) {
  if (const std::string problem = sg::LaterFiles::arrived(relative); !problem.empty())
    sg::log::error(std::string("The downloaded file ") + relative + " cannot be used: " + problem);
}
