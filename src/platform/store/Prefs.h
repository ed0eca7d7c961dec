#pragma once
// platform/store owns what outlives a run and what a build is set to: the preferences file, the settings
// file and web addresses.
//
// The game's persistent store of integers under string keys.
//
// On disk it is one JSON object of key to integer. Writes change memory only; save() makes them
// durable: a temporary file in the same folder is written and flushed, renamed over the old file, and
// the folder is flushed, so a crash at any moment leaves either the old or the new state.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sg {

class Prefs {
 public:
  // Chooses the file and loads it. A missing file is a fresh start. An unreadable or corrupt file is
  // renamed aside to "<name>.corrupt-<timestamp>" and reported on stderr, and the store starts empty.
  // A whole number written as a float (150.0) reads as that integer. A value that cannot be read (not a
  // 32-bit integer, too big for any number) costs only its key, which is dropped; one below its key's
  // entry in `floors` reads as that floor. Either way the file as it was is first copied to
  // "<name>.corrupt-<timestamp>", and a warning names the key and the copy.
  static void open(const std::filesystem::path& file, const std::map<std::string, int>& floors = {});
  // $XDG_DATA_HOME/soulgate/prefs.json, or ~/.local/share/soulgate/prefs.json.
  static std::filesystem::path defaultPath();
  static const std::filesystem::path& path();

  static bool hasKey(const std::string& key);
  static int getInt(const std::string& key, int fallback = 0);  // `fallback` when absent
  static void setInt(const std::string& key, int value);
  static void deleteKey(const std::string& key);
  static void deleteAll();
  // Returns false (and logs why) when the file could not be written; memory keeps the values.
  static bool save();
};

}  // namespace sg

namespace sg::prefs_testing {

// Called with the name of each step of Prefs::save() once it is done ("after-temp-write",
// "after-rename", ...), so a test can end the process there and check what a crash at that moment leaves
// on disk. None by default; StaticState::resetAll removes it.
void setSaveStepHook(std::function<void(std::string_view step)> hook);

}  // namespace sg::prefs_testing
