#include "Prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/FileDescriptor.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/core/TextFile.h"
#include "platform/store/PrefsReader.h"
#include "platform/store/SaveLock.h"
#include "platform/store/WebStore.h"

namespace sg {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct State {
  fs::path file;    // as the caller named it
  fs::path target;  // the file it leads to, its links followed: what is read and replaced
  std::map<std::string, int> values;
  // Set when an unreadable file could not be moved aside: a save would destroy what is left of it.
  bool saveBlocked = false;
  std::string saveProblem;  // see Prefs::saveProblem
  int failedSaves = 0;
  std::function<void(std::string_view)> saveStepHook;
};

void forget(State& s) {
  s.file.clear();
  s.target.clear();
  s.values.clear();
  s.saveBlocked = false;
  s.saveProblem.clear();
  s.failedSaves = 0;
}

State& state() {
  static State* instance = [] {
    auto* s = new State();
    StaticState::add([s] {
      forget(*s);
      s->saveStepHook = nullptr;
    });
    return s;
  }();
  return *instance;
}

void saveStep(const char* name) {
  if (state().saveStepHook) state().saveStepHook(name);
}

// Built by appending: GCC 12 at -O2 warns falsely (stringop-overflow) on "\"" + string.
std::string quoted(const fs::path& path) {
  std::string out = "\"";
  out += path.string();
  out += '"';
  return out;
}

// What stands at a path that is no regular file, for a message.
std::string notAFile(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::character:
    case fs::file_type::block:
      return "a device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "not a regular file";
  }
}

// How a message names the saved file: as it was given, and what it leads to when that is another file.
std::string named(const fs::path& file, const fs::path& target) {
  return quoted(file) + (target == file ? "" : " (a link to " + quoted(target) + ")");
}

PrefsError refusal(const fs::path& file, const fs::path& target, const std::string& what) {
  return PrefsError("the saved game " + named(file, target) + " is " + what +
                    ", not a file: move it away or choose another saved file");
}

// The file that `file` leads to once every symbolic link in its last part is followed (the folders on
// the way may be links: renaming inside them replaces no link). A loop of links is left as it is, for
// reading it to report.
fs::path followLinks(const fs::path& file) {
  fs::path at = file;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::error_code ec;
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) return at;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return file;
}

enum class ReadResult { Missing, Read, Unreadable, NotAFile };

// Reads the whole file into `text`; on failure `problem` says why. Nothing waits on a FIFO in the file's
// place, and nothing larger than a saved game may be is read.
ReadResult readFile(const fs::path& file, std::string& text, std::string& problem) {
  try {
    text = readTextFile(file, Prefs::kMaxFileBytes);
    return ReadResult::Read;
  } catch (const TextFileError& e) {
    switch (e.reason()) {
      case TextFileError::Reason::Missing:
        return ReadResult::Missing;
      case TextFileError::Reason::NotAFile:
        problem = notAFile(e.type());
        return ReadResult::NotAFile;
      case TextFileError::Reason::TooBig:
        problem = "it holds " + std::to_string(e.size()) + " bytes, more than the " +
                  std::to_string(Prefs::kMaxFileBytes >> 20) + " MB a saved game may hold";
        return ReadResult::Unreadable;
      case TextFileError::Reason::Unreadable:
        break;
    }
    problem = e.what();
    return ReadResult::Unreadable;
  }
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames `from` to `to` unless `to` exists; sets errno (EEXIST when it does) on failure.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // Without a renameat2 this file system supports, check first instead.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Puts the file as it is aside under the first free name "<file>.corrupt-<timestamp>[-N]", so the player
// (or support) can still recover it and the next save does not destroy it. `place` puts it at one name,
// failing with errno EEXIST when that name is taken.
bool putAside(const fs::path& file, fs::path& aside, std::string& problem,
              const std::function<bool(const fs::path&)>& place) {
  const std::string base = file.string() + ".corrupt-" + timestamp();
  for (int n = 0; n < 1000; ++n) {
    aside = n == 0 ? base : base + "-" + std::to_string(n);
    if (place(aside)) return true;
    if (errno != EEXIST) {
      problem = errnoText(errno);
      return false;
    }
  }
  problem = "too many earlier copies with that name";
  return false;
}

// An unreadable file moves out of the way.
bool moveAside(const fs::path& file, fs::path& aside, std::string& problem) {
  return putAside(file, aside, problem, [&file](const fs::path& to) { return renameNoReplace(file, to); });
}

// A save that crashed leaves "<file>.tmp-<pid>" behind; remove those whose process is gone.
void removeStaleTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
      ::unlink(it->path().c_str());
    }
  }
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A readable file with values that cannot be taken as they stand stays where it is (the other values are
// good) and a copy of its text, flushed to disk, goes aside.
bool copyAside(const fs::path& file, const std::string& text, fs::path& aside, std::string& problem) {
  return putAside(file, aside, problem, [&text](const fs::path& to) {
    FileDescriptor fd(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) return false;
    if (!writeAll(fd.get(), text.data(), text.size()) || ::fsync(fd.get()) != 0 ||
        ::close(fd.release()) != 0) {
      const int error = errno;
      ::unlink(to.c_str());
      errno = error == EEXIST ? EIO : error;
      return false;
    }
    return true;
  });
}

bool isStorableKey(const std::string& key) {
  try {
    (void)Json(key).dump();  // throws on text that is not UTF-8
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

// Why a save failed: the error, for the player's notice, and the details, for the log.
struct SaveFailure {
  int error;
  std::string message;
};

// What the player is told when a save fails with `error`; the same words are the same cause.
std::string noticeFor(int error) {
  std::string cause;
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      cause = "the disk is full";
      break;
    case EROFS:
      cause = "the disk is read-only";
      break;
    case EACCES:
    case EPERM:
      cause = "the saved game is write-protected";
      break;
    default:
      cause = errnoText(error);
      if (!cause.empty() && cause[0] >= 'A' && cause[0] <= 'Z') cause[0] = char(cause[0] - 'A' + 'a');
  }
  return "Progress cannot be saved: " + cause;
}

// Writes the file as described in Prefs.h; the temporary file is gone when it fails.
std::optional<SaveFailure> writeDurably(const fs::path& file, const std::string& text) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
  // Takes errno first, before building any text can change it.
  auto fail = [&](int error, const char* action, const fs::path& target) {
    ::unlink(temp.c_str());
    return SaveFailure{error, "Could not save preferences to " + quoted(file) + ": could not " + action +
                                  " " + quoted(target) + ": " + errnoText(error)};
  };

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail(ec.value(), "create the folder", folder);

  ::unlink(temp.c_str());  // left by an earlier process with our pid
  FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return fail(errno, "create", temp);
  saveStep("after-temp-create");
  // Written in two parts so a test can stop the process with the temporary file half written.
  const std::size_t half = text.size() / 2;
  if (!writeAll(fd.get(), text.data(), half)) return fail(errno, "write", temp);
  saveStep("after-temp-half-write");
  if (!writeAll(fd.get(), text.data() + half, text.size() - half)) return fail(errno, "write", temp);
  saveStep("after-temp-write");
  if (::fsync(fd.get()) != 0) return fail(errno, "flush", temp);
  saveStep("after-temp-sync");
  if (::close(fd.release()) != 0) return fail(errno, "close", temp);
  saveStep("after-temp-close");
  if (::rename(temp.c_str(), file.c_str()) != 0) return fail(errno, "rename into place", temp);
  saveStep("after-rename");

  // The rename is durable only once the folder is flushed too.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
    const int error = errno;
    return SaveFailure{error, "Saved preferences to " + quoted(file) + " but could not flush the folder " +
                                  quoted(folder) + ", so a power loss may undo it: " + errnoText(error)};
  }
  saveStep("after-folder-sync");
  return std::nullopt;
}

// Counts a failed save, and logs it and tells the player when its cause is not the one already told.
bool saveFailed(State& s, const std::string& message, std::string notice) {
  ++s.failedSaves;
  if (notice != s.saveProblem) {
    log::error(message + "; saves that fail the same way are not logged again");
    s.saveProblem = std::move(notice);
  }
  return false;
}

// Copies the file aside before any of `unreadable` is lost, then says for each what became of it and where
// the original is. Without a copy, saving stays refused: it would destroy the values that were dropped.
void keepOriginal(State& s, const std::string& text,
                  const std::vector<prefs_reader::Unreadable>& unreadable) {
  fs::path aside;
  std::string problem;
  const bool kept = copyAside(s.target, text, aside, problem);
  const std::string where = kept ? "; the file as it was is kept in " + quoted(aside)
                                 : "; the file as it was could not be copied to " + quoted(aside) + " (" +
                                       problem + "), so it will not be saved over";
  for (const auto& u : unreadable) {
    const std::string outcome = u.readsAs ? "reads as " + std::to_string(*u.readsAs) : "dropped it";
    log::warning("Preference \"" + u.key + "\" in " + quoted(s.target) + " " + u.why + "; " + outcome +
                 where);
  }
  if (!kept) s.saveBlocked = true;
}

// Claims the file (see Prefs::claim) and returns the file its links lead to.
fs::path claimFile(const fs::path& file) {
  const fs::path target = followLinks(file);
  std::error_code ec;
  const fs::file_type type = fs::status(target, ec).type();
  if (!ec && type != fs::file_type::regular && type != fs::file_type::not_found)
    throw refusal(file, target, notAFile(type));
  std::string holder;
  if (!save_lock::take(target, holder)) {
    throw PrefsError("the saved game " + named(file, target) + " is in use by another copy of Soulgate" +
                     (holder.empty() ? "" : " (" + holder + ")") +
                     ": close that copy first, or give this one another saved file");
  }
  return target;
}

}  // namespace

void Prefs::claim(const fs::path& file) { claimFile(file); }

void Prefs::open(const fs::path& file, const std::map<std::string, int>& floors) {
  State& s = state();
  forget(s);
  const fs::path target = claimFile(file);
  s.file = file;
  s.target = target;
  removeStaleTemporaries(target);
  web_store::restore(file);

  std::string text;
  std::string problem;
  switch (readFile(target, text, problem)) {
    case ReadResult::Missing:
      return;
    case ReadResult::NotAFile:
      forget(s);
      throw refusal(file, target, problem);
    case ReadResult::Read: {
      prefs_reader::Contents contents;
      if (prefs_reader::read(text, floors, contents, problem)) {
        s.values = std::move(contents.values);
        if (!contents.unreadable.empty()) keepOriginal(s, text, contents.unreadable);
        return;
      }
      break;
    }
    case ReadResult::Unreadable:
      break;
  }

  fs::path aside;
  std::string moveProblem;
  if (moveAside(target, aside, moveProblem)) {
    log::error("Preferences file " + quoted(target) + " could not be read (" + problem + "); moved it to " +
               quoted(aside) + " and starting with empty preferences");
    return;
  }
  s.saveBlocked = true;
  log::error("Preferences file " + quoted(target) + " could not be read (" + problem +
             ") and could not be moved to " + quoted(aside) + " (" + moveProblem +
             "); starting with empty preferences, which will not be saved over it");
}

fs::path Prefs::defaultPath() {
  const fs::path tail = fs::path("soulgate") / "prefs.json";
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] != '\0' && fs::path(dataHome).is_absolute()) {
    return fs::path(dataHome) / tail;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* user = ::getpwuid(::getuid());
    home = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
  }
  return fs::path(home) / ".local" / "share" / tail;
}

const fs::path& Prefs::path() { return state().file; }

bool Prefs::hasKey(const std::string& key) { return state().values.count(key) != 0; }

int Prefs::getInt(const std::string& key, int fallback) {
  const auto& values = state().values;
  const auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

void Prefs::setInt(const std::string& key, int value) {
  if (!isStorableKey(key)) {
    log::error("Preference key \"" + key + "\" is not UTF-8 text; not stored");
    return;
  }
  state().values[key] = value;
}

void Prefs::deleteKey(const std::string& key) { state().values.erase(key); }

void Prefs::deleteAll() {
  State& s = state();
  s.values.clear();
  // The player asked for a clean slate, so an unreadable file may now be replaced.
  s.saveBlocked = false;
}

bool Prefs::save() {
  State& s = state();
  if (s.file.empty()) {
    log::error("Could not save preferences: no file was opened");
    return false;
  }
  if (s.saveBlocked) {
    return saveFailed(s,
                      "Not saving preferences: " + quoted(s.target) +
                          " could not be read or moved aside, and saving would destroy it",
                      "Progress cannot be saved: the saved game could not be read or set aside");
  }
  // std::map keeps the keys sorted, so the file is stable from one save to the next.
  const std::string text = Json(s.values).dump(2) + "\n";
  if (const auto failure = writeDurably(s.target, text)) {
    return saveFailed(s, failure->message, noticeFor(failure->error));
  }
  if (!s.saveProblem.empty()) {
    log::info("Saved preferences to " + quoted(s.target) + " again");
    s.saveProblem.clear();
  }
  return web_store::keep(s.file, text);
}

const std::string& Prefs::saveProblem() { return state().saveProblem; }

int Prefs::failedSaves() { return state().failedSaves; }

}  // namespace sg

namespace sg::prefs_testing {

void setSaveStepHook(std::function<void(std::string_view step)> hook) {
  state().saveStepHook = std::move(hook);
}

}  // namespace sg::prefs_testing
