#pragma once
// Reading a whole file the game takes from outside (a scene, a template, the settings, a script) with a
// limit: a file that cannot be one of those (a folder, a FIFO, a device such as /dev/zero) or that is
// larger than any such file should be is refused before it is read, and nothing waits on a FIFO or reads
// without end.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace sg {

// The most a scene, a template, the settings or a script may hold: far more than any the game writes.
inline constexpr std::size_t kMaxLoadedFileBytes = std::size_t(16) << 20;

// Why a file was not read. what() is the reason alone ("it is a folder", "no such file"); the caller adds
// the file's name and what it was reading it for, or words its own message from reason(), type() and
// size().
class TextFileError : public std::runtime_error {
 public:
  enum class Reason { Missing, NotAFile, TooBig, Unreadable };
  TextFileError(Reason reason, const std::string& what,
                std::filesystem::file_type type = std::filesystem::file_type::none, std::uintmax_t size = 0)
      : std::runtime_error(what), reason_(reason), type_(type), size_(size) {}
  Reason reason() const { return reason_; }
  std::filesystem::file_type type() const { return type_; }  // what stands there, for NotAFile
  std::uintmax_t size() const { return size_; }              // the bytes it holds at least, for TooBig

 private:
  Reason reason_;
  std::filesystem::file_type type_;
  std::uintmax_t size_;
};

// The whole content of the regular file `file`, at most `limit` bytes; throws TextFileError otherwise.
std::string readTextFile(const std::filesystem::path& file, std::size_t limit = kMaxLoadedFileBytes);

// Why a file of this type is no file to read: "it is a folder, not a file", "it is a FIFO, not a regular
// file", "it is a device, not a regular file"...
std::string notARegularFile(std::filesystem::file_type type);

// "16 MB", "1 MB", "512 bytes": a limit as a message shows it.
std::string sizeText(std::size_t bytes);

}  // namespace sg
