#include "TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

#include "FileDescriptor.h"

namespace sg {
namespace {

std::filesystem::file_type typeOf(mode_t mode) {
  using Type = std::filesystem::file_type;
  if (S_ISREG(mode)) return Type::regular;
  if (S_ISDIR(mode)) return Type::directory;
  if (S_ISFIFO(mode)) return Type::fifo;
  if (S_ISCHR(mode)) return Type::character;
  if (S_ISBLK(mode)) return Type::block;
  if (S_ISSOCK(mode)) return Type::socket;
  return Type::unknown;
}

}  // namespace

std::string notARegularFile(std::filesystem::file_type type) {
  using Type = std::filesystem::file_type;
  switch (type) {
    case Type::directory:
      return "it is a folder, not a file";
    case Type::fifo:
      return "it is a FIFO, not a regular file";
    case Type::character:
    case Type::block:
      return "it is a device, not a regular file";
    case Type::socket:
      return "it is a socket, not a regular file";
    default:
      return "it is not a regular file";
  }
}

std::string sizeText(std::size_t bytes) {
  constexpr std::size_t kMegabyte = std::size_t(1) << 20;
  if (bytes >= kMegabyte && bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

std::string readTextFile(const std::filesystem::path& file, std::size_t limit) {
  // Opened without waiting, so a FIFO without a writer cannot hold the game; what it is, is asked of the
  // open file itself, so nothing can be swapped in between the look and the read.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  using Reason = TextFileError::Reason;
  if (fd.get() < 0) {
    const int error = errno;
    // ENOTDIR: a file stands where a folder of the path belongs, so there is no such file.
    if (error == ENOENT || error == ENOTDIR) throw TextFileError(Reason::Missing, "no such file");
    throw TextFileError(Reason::Unreadable, errnoText(error));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw TextFileError(Reason::Unreadable, errnoText(errno));
  if (!S_ISREG(info.st_mode)) {
    const std::filesystem::file_type type = typeOf(info.st_mode);
    throw TextFileError(Reason::NotAFile, notARegularFile(type), type);
  }
  const auto tooBig = [&](std::uintmax_t size) {
    return TextFileError(Reason::TooBig, "it is larger than " + sizeText(limit),
                         std::filesystem::file_type::regular, size);
  };
  if (info.st_size < 0 || std::size_t(info.st_size) > limit) throw tooBig(std::uintmax_t(info.st_size));
  std::string text;
  try {
    text.reserve(std::size_t(info.st_size));
  } catch (const std::bad_alloc&) {
    throw TextFileError(Reason::Unreadable,
                        "not enough memory to read its " + std::to_string(info.st_size) + " bytes");
  }
  // A file that grows while it is read is still cut off at the limit.
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw TextFileError(Reason::Unreadable, errnoText(errno));
    if (n == 0) return text;
    if (std::size_t(n) > limit - text.size()) throw tooBig(text.size() + std::size_t(n));
    text.append(buffer, std::size_t(n));
  }
}

}  // namespace sg
