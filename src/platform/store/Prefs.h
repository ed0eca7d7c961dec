#pragma once
// platform/store owns what outlives a run and what a build is set to: the preferences file, the settings
// file and web addresses.
//
// The game's persistent store of integers under string keys.
//
// On disk it is one JSON object of key to integer. Writes change memory only; save() makes them
// durable: a temporary file in the same folder is written and flushed, renamed over the old file, and
// the folder is flushed, so a crash at any moment leaves either the old or the new state. A saved file
// reached through symbolic links is the file they lead to: that file is replaced, the links stay.
//
// One process at a time uses a saved file: the first to open it holds it until the process ends
// (SaveLock.h), and another is refused.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

// The saved file cannot be used: another process holds it, or it is not a file at all.
class PrefsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Prefs {
 public:
  // The most a saved file may hold; a larger one is unreadable. The game's own are a few hundred bytes.
  static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

  // Takes `file` for this process, before the game shows anything: throws PrefsError when another
  // process holds it, or when it is a folder, a device, a named pipe or a socket, which the store
  // neither reads nor moves aside. open() does the same.
  static void claim(const std::filesystem::path& file);
  // Claims the file and loads it. A missing file is a fresh start. An unreadable or corrupt file (larger
  // than kMaxFileBytes included) is renamed aside to "<name>.corrupt-<timestamp>" and reported on stderr
  // with the reason, and the store starts empty. A whole number written as a float (150.0) reads as that
  // integer. An entry that cannot be read (a value that is not a 32-bit integer or is too big for any
  // number, a key or a value that is not UTF-8 text) costs only its key, which is dropped; one below its
  // key's entry in `floors` reads as that floor. Either way the file as it was is first copied to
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
  // Returns false when the file could not be written; memory keeps the values. The first failure of a
  // cause is logged with the details, the failures after it that have the same cause are only counted.
  static bool save();

  // While saves fail, what the player is told: "Progress cannot be saved: " and the cause ("the disk is
  // full"). Empty once a save works again, and before any failed.
  static const std::string& saveProblem();
  // How many saves failed since the file was opened.
  static int failedSaves();
};

}  // namespace sg

namespace sg::prefs_testing {

// Called with the name of each step of Prefs::save() once it is done ("after-temp-write",
// "after-rename", ...), so a test can end the process there and check what a crash at that moment leaves
// on disk. None by default; StaticState::resetAll removes it.
void setSaveStepHook(std::function<void(std::string_view step)> hook);

}  // namespace sg::prefs_testing
