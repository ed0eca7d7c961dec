#pragma once
// Paths that are no file the game should read: a folder, a FIFO nobody writes to, a device without end
// and a file one byte over the limit of what is read. Each comes with a part of the reason a refusal
// must give.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ScratchFolder.h"
#include "platform/core/TextFile.h"

namespace sg::testing {

struct HostileFile {
  std::string name;
  std::filesystem::path path;
  std::string reason;
};

// Made inside `folder`; the file over the limit is sparse, so it costs no disk.
inline std::vector<HostileFile> hostileFiles(const ScratchFolder& folder) {
  const auto dir = folder.path() / "a-folder";
  std::filesystem::create_directories(dir);
  const auto fifo = folder.path() / "a-fifo";
  ::mkfifo(fifo.c_str(), 0600);
  const auto big = folder.write("too-big", "");
  std::filesystem::resize_file(big, kMaxLoadedFileBytes + 1);
  return {
      {"a folder", dir, "it is a folder"},
      {"a FIFO", fifo, "it is a FIFO"},
      {"a device without end", "/dev/zero", "it is a device"},
      {"larger than the limit", big, "larger than 16 MB"},
      {"missing", folder.path() / "none", "no such file"},
  };
}

}  // namespace sg::testing
