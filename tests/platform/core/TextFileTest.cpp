// Reading a whole file from outside: regular files up to a limit, and a clear reason for anything else,
// given at once (a FIFO without a writer or a device without end must not hold the game).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/HostileFiles.h"
#include "platform/core/TextFile.h"

namespace sg::testing {
namespace {

using ::testing::HasSubstr;

TEST(TextFile, ReadsARegularFileWholeUpToTheLimit) {
  const ScratchFolder folder("sg-textfile");
  const std::string text = std::string("\xEF\xBB\xBF") + "line\n" + std::string(1000, '\0') + "end";
  const auto file = folder.write("plain.txt", text);
  EXPECT_EQ(readTextFile(file), text) << "every byte as it is, zeros included";
  EXPECT_EQ(readTextFile(file, text.size()), text) << "exactly the limit is read";
  EXPECT_THAT([&] { readTextFile(file, text.size() - 1); },
              ::testing::ThrowsMessage<TextFileError>(HasSubstr("larger than")));
  EXPECT_EQ(readTextFile(folder.write("empty.txt", "")), "");
  // A link to a file is read through; a link to a folder is still a folder.
  std::filesystem::create_symlink(file, folder.path() / "link");
  EXPECT_EQ(readTextFile(folder.path() / "link"), text);
  std::filesystem::create_directories(folder.path() / "dir");
  std::filesystem::create_directory_symlink(folder.path() / "dir", folder.path() / "dirlink");
  EXPECT_THAT([&] { readTextFile(folder.path() / "dirlink"); },
              ::testing::ThrowsMessage<TextFileError>(HasSubstr("it is a folder")));
}

TEST(TextFile, AnythingButARegularFileIsRefusedAtOnceWithWhatItIs) {
  const ScratchFolder folder("sg-textfile-hostile");
  for (const HostileFile& f : hostileFiles(folder)) {
    SCOPED_TRACE(f.name);
    EXPECT_THAT([&] { readTextFile(f.path); }, ::testing::ThrowsMessage<TextFileError>(HasSubstr(f.reason)));
  }
  EXPECT_THAT([&] { readTextFile("/dev/null"); },
              ::testing::ThrowsMessage<TextFileError>(HasSubstr("it is a device")));
}

}  // namespace
}  // namespace sg::testing
