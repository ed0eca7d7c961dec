#pragma once
// A file descriptor of the system's, closed when it goes out of scope unless released first, and the
// system's words for an errno value, for messages about files.
#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

namespace sg {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

inline std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace sg
