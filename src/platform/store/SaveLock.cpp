#include "SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace sg::save_lock {

namespace fs = std::filesystem;

// A page's files are its own, so the browser build holds no lock and needs none of these.
#ifndef __EMSCRIPTEN__
namespace {

// The lock this process holds, for its whole life: not part of the state a new run resets.
struct Held {
  fs::path lockFile;
  int fd = -1;
};

Held& held() {
  static Held* instance = new Held();
  return *instance;
}

// The process that wrote its number into the lock file; empty when it cannot be read.
std::string holderOf(int fd) {
  char text[24] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string digits(text, static_cast<std::size_t>(n));
  digits = digits.substr(0, digits.find_first_not_of("0123456789"));
  return digits.empty() ? std::string() : "process " + digits;
}

}  // namespace
#endif

bool take(const fs::path& file, std::string& holder) {
#ifdef __EMSCRIPTEN__
  // A page's files are its own; the page keeps a second tab off the store (web/page.js).
  (void)file;
  (void)holder;
  return true;
#else
  Held& h = held();
  const fs::path lockFile = file.string() + ".lock";
  if (h.fd >= 0 && h.lockFile == lockFile) return true;

  std::error_code ec;
  if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
  // Never through a link, and never blocking on whatever else might stand there.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  const bool writable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = ::open(lockFile.c_str(), O_RDONLY | kFlags);  // locks all the same
  if (fd < 0) return true;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;  // else a file system without locks: nothing to hold
    if (taken) holder = holderOf(fd);
    ::close(fd);
    return !taken;
  }
  // Only closed, never unlocked: a child forked before exec shares the lock, and an unlock would free it
  // for the parent too.
  if (h.fd >= 0) ::close(h.fd);
  h.fd = fd;
  h.lockFile = lockFile;
  if (writable) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return true;
#endif
}

}  // namespace sg::save_lock
