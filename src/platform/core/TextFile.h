#pragma once
// Reading a whole file the game takes from outside (a scene, a template, the settings, a script) with a
// limit: a file that cannot be one of those (a folder, a FIFO, a device such as /dev/zero) or that is
// larger than any such file should be is refused before it is read, and nothing waits on a FIFO or reads
// without end.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace sg {

// The most a scene, a template, the settings or a script may hold: far more than any the game writes.
inline constexpr std::size_t kMaxLoadedFileBytes = std::size_t(16) << 20;

// Why a file was not read. what() is the reason alone ("it is a folder", "no such file"); the caller adds
// the file's name and what it was reading it for.
class TextFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole content of the regular file `file`, at most `limit` bytes; throws TextFileError otherwise.
std::string readTextFile(const std::filesystem::path& file, std::size_t limit = kMaxLoadedFileBytes);

// Why a file of this type is no file to read: "it is a folder, not a file", "it is a FIFO, not a regular
// file", "it is a device, not a regular file"...
std::string notARegularFile(std::filesystem::file_type type);

// "16 MB", "1 MB", "512 bytes": a limit as a message shows it.
std::string sizeText(std::size_t bytes);

}  // namespace sg
