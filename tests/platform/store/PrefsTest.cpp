#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/LogCapture.h"
#include "platform/core/StaticState.h"
#include "platform/store/Prefs.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

// The folder must already exist, since an ofstream creates only the file. The assertion returns
// from this helper alone and needs it to return void; the calling test runs on.
void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << path;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in a folder, sorted, but for the lock file that stays beside an opened saved file.
std::vector<std::string> folderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".lock") != 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Each test works in a fresh folder of its own and captures the log.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StaticState::resetAll();
    // mkdtemp replaces the six X in place and creates the folder, so pattern must be writable and
    // dir is taken from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "soulgate-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.json";
  }
  void TearDown() override {
    StaticState::resetAll();
    std::error_code ec;
    // A test may have taken away the folder's write permission, which would keep entries from
    // being deleted. Errors go to ec, so a failed clean-up does not throw.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  fs::path dir;
  fs::path file;
  LogCapture logged;
};

TEST_F(PrefsTest, MissingFileIsAFreshStartAndSaveCreatesFolderAndFile) {
  file = dir / "nested" / "deeper" / "prefs.json";
  Prefs::open(file);
  EXPECT_EQ(Prefs::path(), file);
  EXPECT_FALSE(Prefs::hasKey("best"));
  EXPECT_TRUE(logged.lines.empty());

  Prefs::setInt("zeta", -2);
  Prefs::setInt("alpha", 1);
  Prefs::setInt("max", INT_MAX);
  Prefs::setInt("min", INT_MIN);
  ASSERT_TRUE(Prefs::save());
  // Pretty-printed with sorted keys, so the file reads well and changes little between saves.
  EXPECT_EQ(readFile(file),
            "{\n  \"alpha\": 1,\n  \"max\": 2147483647,\n  \"min\": -2147483648,\n  \"zeta\": -2\n}\n");
  EXPECT_EQ(folderNames(file.parent_path()), std::vector<std::string>{"prefs.json"});

  // Clears the values in memory, so what is read below can only come from the file.
  StaticState::resetAll();
  Prefs::open(file);
  EXPECT_EQ(Prefs::getInt("alpha"), 1);
  EXPECT_EQ(Prefs::getInt("zeta"), -2);
  EXPECT_EQ(Prefs::getInt("max"), INT_MAX);
  EXPECT_EQ(Prefs::getInt("min"), INT_MIN);
  EXPECT_TRUE(logged.lines.empty());
}

TEST_F(PrefsTest, AbsentKeyReadsZeroButOnlyAStoredOneExists) {
  Prefs::open(file);
  Prefs::setInt("stored-zero", 0);
  EXPECT_TRUE(Prefs::hasKey("stored-zero"));
  EXPECT_EQ(Prefs::getInt("stored-zero"), 0);
  EXPECT_FALSE(Prefs::hasKey("absent"));
  EXPECT_EQ(Prefs::getInt("absent"), 0);
  Prefs::setInt("stored-zero", 4);
  EXPECT_EQ(Prefs::getInt("stored-zero"), 4);
}

TEST_F(PrefsTest, DeletionsReachTheFileOnlyWhenSaved) {
  Prefs::open(file);
  Prefs::setInt("a", 1);
  Prefs::setInt("b", 2);
  Prefs::setInt("c", 3);
  ASSERT_TRUE(Prefs::save());

  Prefs::deleteKey("b");
  Prefs::deleteKey("never-there");
  EXPECT_FALSE(Prefs::hasKey("b"));
  EXPECT_TRUE(Prefs::hasKey("a"));
  Prefs::open(file);  // unsaved deletion is forgotten
  EXPECT_EQ(Prefs::getInt("b"), 2);

  Prefs::deleteKey("b");
  ASSERT_TRUE(Prefs::save());
  Prefs::open(file);
  EXPECT_FALSE(Prefs::hasKey("b"));
  EXPECT_EQ(Prefs::getInt("c"), 3);

  Prefs::deleteAll();
  EXPECT_FALSE(Prefs::hasKey("a"));
  ASSERT_TRUE(Prefs::save());
  EXPECT_EQ(readFile(file), "{}\n");
}

TEST_F(PrefsTest, ResetForgetsValuesAndFile) {
  Prefs::open(file);
  Prefs::setInt("a", 1);
  // The reset does not save first: key a is lost and the file, never written, does not appear.
  StaticState::resetAll();
  EXPECT_FALSE(Prefs::hasKey("a"));
  EXPECT_TRUE(Prefs::path().empty());
  EXPECT_FALSE(Prefs::save());  // no file chosen
  EXPECT_TRUE(logged.has(log::Level::Error, {"no file"}));
  EXPECT_FALSE(fs::exists(file));
}

// Values that are not 32-bit integers are dropped one by one, each with a warning naming its key and the
// copy of the file as it was; the rest of the file loads, the file itself stays as it is. Whole numbers
// written as floats are those integers.
TEST_F(PrefsTest, ValuesThatAreNotInt32AreDroppedWithAWarningAndTheFileIsCopiedAside) {
  // Raw JSON tokens, pasted as they are into the text below. 2147483648 is INT_MAX + 1 and
  // -2147483649 is INT_MIN - 1; 18446744073709551616 is 2 to the 64th, one more than the largest
  // unsigned 64-bit integer. 1e400 and the 400 nines are beyond a double, yet must cost only their
  // own key, not the whole file.
  const std::vector<std::pair<std::string, std::string>> bad = {{"float", "1.5"},
                                                                {"string", "\"7\""},
                                                                {"bool", "true"},
                                                                {"null", "null"},
                                                                {"array", "[1]"},
                                                                {"object", "{\"x\": 1}"},
                                                                {"above-int32", "2147483648"},
                                                                {"below-int32", "-2147483649"},
                                                                {"above-int64", "18446744073709551616"},
                                                                {"float-above-int32", "2147483648.0"},
                                                                {"too-big-for-double", "1e400"},
                                                                {"too-long-integer", std::string(400, '9')},
                                                                {"too-big-negative", "-1e999"}};
  std::string text =
      "{\"good\": 5, \"max\": 2147483647, \"min\": -2147483648, \"negative-zero\": -0, \"whole-float\": "
      "150.0, "
      "\"exponent\": 1e3, \"tiny\": 1e-400";
  for (const auto& [key, value] : bad) text += ", \"" + key + "\": " + value;
  text += "}";
  writeFile(file, text);

  Prefs::open(file);
  EXPECT_EQ(Prefs::getInt("good"), 5);
  EXPECT_EQ(Prefs::getInt("max"), INT_MAX);
  EXPECT_EQ(Prefs::getInt("min"), INT_MIN);
  // Asked with hasKey because a dropped key would read 0 too. The next lines pass -1 as the value
  // for an absent key for the same reason: tiny would otherwise read 0 either way.
  EXPECT_TRUE(Prefs::hasKey("negative-zero"));
  EXPECT_EQ(Prefs::getInt("whole-float", -1), 150);
  EXPECT_EQ(Prefs::getInt("exponent", -1), 1000);
  EXPECT_EQ(Prefs::getInt("tiny", -1), 0) << "a number too small to tell from 0 is 0";

  const std::vector<std::string> names = folderNames(dir);
  ASSERT_EQ(names.size(), 2u) << "the file and one copy";
  EXPECT_THAT(names[1], ::testing::MatchesRegex(R"(prefs\.json\.corrupt-[0-9]{8}-[0-9]{6})")) << names[1];
  const fs::path copy = dir / names[1];
  EXPECT_EQ(readFile(copy), text);
  for (const auto& [key, value] : bad) {
    EXPECT_FALSE(Prefs::hasKey(key)) << key;
    EXPECT_TRUE(logged.has(log::Level::Warning, {"\"" + key + "\"", file.string(), "dropped", copy.string()}))
        << key;
  }
  EXPECT_TRUE(logged.has(log::Level::Warning, {"too-big-for-double", "1e400, a number too big to read"}));
  EXPECT_EQ(logged.count(log::Level::Warning), bad.size());
  EXPECT_EQ(logged.count(log::Level::Error), 0u);
  EXPECT_EQ(readFile(file), text);  // loading never rewrites the file

  ASSERT_TRUE(Prefs::save());
  EXPECT_EQ(readFile(copy), text) << "later saves leave the copy alone";
}

// Whether a log line is safe to print: UTF-8 text without control characters.
bool isPlainText(const std::string& line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  try {
    (void)nlohmann::json(line).dump();  // throws on text that is not UTF-8
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// Bytes that are not UTF-8 text, or an escape that is no character, cost only the entry they are in, as
// every other value that cannot be read does: the entries around it load, the warning shows the key
// without raw bytes, and the file as it was is copied aside.
struct BadEntryCase {
  const char* name;
  std::string entry;
  std::string shownKey;
  const char* why;
};

void PrintTo(const BadEntryCase& c, std::ostream* os) { *os << c.name; }

class PrefsBadEntryTest : public PrefsTest, public ::testing::WithParamInterface<BadEntryCase> {};

TEST_P(PrefsBadEntryTest, CostsOnlyItsKey) {
  const std::string text = "{\"before\": 1, " + GetParam().entry + ", \"after\": 2}";
  writeFile(file, text);
  Prefs::open(file);
  EXPECT_EQ(Prefs::getInt("before"), 1);
  EXPECT_EQ(Prefs::getInt("after"), 2);
  EXPECT_EQ(readFile(file), text);
  const std::vector<std::string> names = folderNames(dir);
  ASSERT_EQ(names.size(), 2u) << "the file and one copy";
  EXPECT_EQ(readFile(dir / names[1]), text);

  ASSERT_EQ(logged.lines.size(), 1u);
  const std::string& line = logged.lines[0].message;
  EXPECT_EQ(logged.lines[0].level, log::Level::Warning);
  EXPECT_THAT(line, ::testing::HasSubstr("Preference \"" + GetParam().shownKey + "\" in \"" + file.string()));
  EXPECT_THAT(line, ::testing::HasSubstr(GetParam().why));
  EXPECT_THAT(line, ::testing::HasSubstr("dropped it"));
  EXPECT_TRUE(isPlainText(line)) << line;

  ASSERT_TRUE(Prefs::save());
  EXPECT_EQ(readFile(file), "{\n  \"after\": 2,\n  \"before\": 1\n}\n");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PrefsBadEntryTest,
    ::testing::Values(
        BadEntryCase{"NotUtf8InAValue", "\"X\": \"\xff\"", "X", "holds text that is not UTF-8"},
        BadEntryCase{"NotUtf8InAKey", "\"\xff\xfe\": 1", "\\xFF\\xFE", "is a key that is not UTF-8 text"},
        BadEntryCase{"UnpairedSurrogateInAKey", "\"\\ud800\": 5", "\\ud800",
                     "is a key that is not valid JSON"},
        BadEntryCase{"LoneLowSurrogateInAValue", "\"X\": \"\\udc00\"", "X",
                     "holds text that is not valid JSON"},
        BadEntryCase{"OverlongForm", "\"X\": \"\xc0\xaf\"", "X", "holds text that is not UTF-8"},
        BadEntryCase{"EncodedSurrogate", "\"X\": \"\xed\xa0\x80\"", "X", "holds text that is not UTF-8"},
        BadEntryCase{"CutSequenceDeepInside", "\"X\": [[{\"y\": \"\xe2\x82\"}]]", "X",
                     "holds text that is not UTF-8"},
        BadEntryCase{"NulInAValue", std::string("\"X\": 12\0\0", 9), "X", "holds a NUL byte"},
        BadEntryCase{"TerminalEscapeInAKey", "\"a\x1b[31mb\": 3", "a\\x1B[31mb",
                     "is a key that is not valid JSON"},
        BadEntryCase{"BadEscape", "\"X\": \"\\q\"", "X", "holds text that is not valid JSON"},
        BadEntryCase{"NotAValue", "\"X\": 1x", "X", "holds text that is not valid JSON"},
        BadEntryCase{"NoValue", "\"X\": ", "X", "holds text that is not valid JSON"}),
    [](const ::testing::TestParamInfo<BadEntryCase>& info) { return std::string(info.param.name); });

// Read entry by entry, the other values that cannot be read are handled as they are in a file that
// parses whole.
TEST_F(PrefsTest, AFileReadEntryByEntryStillRaisesFloorsAndDropsWhatIsNotAnInteger) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  writeFile(file, "\xEF\xBB\xBF{\"Level\": -5, \"Cash\": 1e400, \"X\": \"\xff\", \"Stars\": " + deep +
                      ", \"good\": 3}");
  Prefs::open(file, {{"Level", 1}});
  EXPECT_EQ(Prefs::getInt("Level"), 1);
  EXPECT_EQ(Prefs::getInt("good"), 3);
  for (const char* key : {"Cash", "X", "Stars"}) EXPECT_FALSE(Prefs::hasKey(key)) << key;
  EXPECT_TRUE(logged.has(log::Level::Warning, {"\"Level\"", "reads as 1"}));
  EXPECT_TRUE(logged.has(log::Level::Warning, {"\"Cash\"", "a number too big to read"}));
  EXPECT_TRUE(logged.has(log::Level::Warning, {"\"Stars\"", "found an array"}));
  EXPECT_EQ(logged.count(log::Level::Warning), 4u);
}

// Keys with a floor read as the floor when they hold less; the copy keeps what they held.
TEST_F(PrefsTest, ValuesBelowTheirFloorReadAsTheFloor) {
  const std::string text = R"({"Level": -5, "Cash": -100, "Stars": 0, "Other": -3})";
  writeFile(file, text);
  // The pairs give a key and its floor: Level -5 becomes 1 and Cash -100 becomes 0. Stars is 0,
  // equal to its floor, so it adds no warning, which leaves two.
  Prefs::open(file, {{"Level", 1}, {"Cash", 0}, {"Stars", 0}});
  EXPECT_EQ(Prefs::getInt("Level"), 1);
  EXPECT_EQ(Prefs::getInt("Cash"), 0);
  EXPECT_EQ(Prefs::getInt("Stars"), 0);
  EXPECT_EQ(Prefs::getInt("Other"), -3) << "no floor, taken as it stands";
  EXPECT_TRUE(logged.has(log::Level::Warning, {"\"Level\"", "-5", "reads as 1"}));
  EXPECT_TRUE(logged.has(log::Level::Warning, {"\"Cash\"", "-100", "reads as 0"}));
  EXPECT_EQ(logged.count(log::Level::Warning), 2u);
  EXPECT_EQ(folderNames(dir).size(), 2u);
}

// Without a copy of the original, the dropped values would be lost for good by the next save.
TEST_F(PrefsTest, AFileWhoseCopyCannotBeMadeIsNeverSavedOver) {
  // A name so long that the copy's longer name is more than the file system takes (works for root too).
  file = dir / (std::string(240, 'p') + ".json");
  const std::string text = R"({"Cash": 1e400, "Stars": 4})";
  writeFile(file, text);
  // The name has 245 bytes. The copy would add .corrupt- and a 15-character time, 24 more, and 269
  // is past the usual limit of 255, so copying fails while reading works.
  Prefs::open(file);
  EXPECT_EQ(Prefs::getInt("Stars"), 4);
  EXPECT_TRUE(logged.has(log::Level::Warning, {"\"Cash\"", "could not be copied", "will not be saved over"}));
  EXPECT_FALSE(Prefs::save());
  EXPECT_EQ(readFile(file), text);
  EXPECT_EQ(folderNames(dir).size(), 1u);
}

// name ends up in the generated test name, so it must be unique and made of letters and digits.
// content is a std::string because it may hold NUL bytes.
struct CorruptCase {
  const char* name;
  std::string content;
};

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class PrefsCorruptTest : public PrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsCorruptTest, IsMovedAsideReportedAndLeftAloneByLaterSaves) {
  const std::string content = GetParam().content;
  writeFile(file, content);
  Prefs::open(file);

  // Nothing is salvaged: Truncated and TrailingText hold a readable a, but the file is judged as a
  // whole. It is moved here, whereas a file with single bad values is copied and stays in place.
  EXPECT_FALSE(Prefs::hasKey("a"));
  EXPECT_FALSE(fs::exists(file));
  const std::vector<std::string> names = folderNames(dir);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_THAT(names[0], ::testing::MatchesRegex(R"(prefs\.json\.corrupt-[0-9]{8}-[0-9]{6})")) << names[0];
  const fs::path aside = dir / names[0];
  EXPECT_EQ(readFile(aside), content);
  EXPECT_TRUE(logged.has(log::Level::Error, {file.string(), aside.string()}));

  Prefs::setInt("a", 7);
  ASSERT_TRUE(Prefs::save());
  EXPECT_EQ(readFile(aside), content);
  Prefs::open(file);
  EXPECT_EQ(Prefs::getInt("a"), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsCorruptTest,
    ::testing::Values(CorruptCase{"Garbage", "not json at all"}, CorruptCase{"Empty", ""},
                      CorruptCase{"Truncated", "{\n  \"a\": 1,\n  \"b\""},
                      CorruptCase{"TrailingText", "{\"a\": 1} and more"}, CorruptCase{"Array", "[1, 2, 3]"},
                      CorruptCase{"Number", "42"}, CorruptCase{"String", "\"a\""},
                      CorruptCase{"Null", "null"}, CorruptCase{"NotUtf8Outside", "\xff{\"a\": 1}"},
                      CorruptCase{"NulAfter", std::string("{\"a\": 1}\0", 9)},
                      CorruptCase{"TrailingComma", "{\"a\": 1,}"}, CorruptCase{"NoColon", "{\"a\" 1}"},
                      CorruptCase{"UnclosedKey", "{\"a"}, CorruptCase{"UnclosedValue", "{\"a\": [1, 2}"},
                      CorruptCase{"OneByteOverTheLimit",
                                  "{\"a\": 1}" + std::string(Prefs::kMaxFileBytes - 7, ' ')}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

// The limit is on what is stored, not what is read: a file at the limit loads, and a huge one is moved
// aside from its size alone, without reading it (a sparse file of a gigabyte takes no disk).
TEST_F(PrefsTest, AFileAtTheSizeLimitLoadsAndAHugeOneIsMovedAsideUnread) {
  const std::string atLimit = "{\"a\": 1}" + std::string(Prefs::kMaxFileBytes - 8, '\n');
  writeFile(file, atLimit);
  Prefs::open(file);
  EXPECT_EQ(Prefs::getInt("a"), 1);
  EXPECT_TRUE(logged.lines.empty());

  const fs::path huge = dir / "huge.json";
  writeFile(huge, "{\"a\": 1");
  fs::resize_file(huge, std::uintmax_t(1) << 30);
  Prefs::open(huge);
  EXPECT_FALSE(Prefs::hasKey("a"));
  EXPECT_FALSE(fs::exists(huge));
  EXPECT_TRUE(
      logged.has(log::Level::Error, {huge.string(), "1073741824 bytes, more than the 1 MB", "moved it to"}));
}

// What is not a file at all is neither read nor moved aside (a FIFO would block the read, and moving a
// device or the player's folder away would be far worse): the game refuses it, naming it.
struct NotAFileCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* what;
};

void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

class PrefsNotAFileTest : public PrefsTest, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(PrefsNotAFileTest, IsRefusedWithoutTouchingIt) {
  GetParam().make(file);
  struct stat before {};
  ASSERT_EQ(::lstat(file.c_str(), &before), 0);
  for (const auto& use : {std::function<void()>([&] { Prefs::claim(file); }),
                          std::function<void()>([&] { Prefs::open(file); })}) {
    try {
      use();
      ADD_FAILURE() << "not refused";
    } catch (const PrefsError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("\"" + file.string() + "\""));
      EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("is ") + GetParam().what + ", not a file"));
    }
  }
  struct stat after {};
  ASSERT_EQ(::lstat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(folderNames(dir), std::vector<std::string>{"prefs.json"});
  EXPECT_TRUE(Prefs::path().empty());
  EXPECT_FALSE(Prefs::save());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsNotAFileTest,
    ::testing::Values(
        NotAFileCase{"Folder",
                     [](const fs::path& f) {
                       fs::create_directory(f);
                       writeFile(f / "inside.txt", "keep me");
                     },
                     "a folder"},
        NotAFileCase{"NamedPipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                     "a named pipe"},
        NotAFileCase{"LinkToADevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                     "a device"},
        NotAFileCase{"LinkToAFolder",
                     [](const fs::path& f) { fs::create_directory_symlink(f.parent_path(), f); },
                     "a folder"}),
    [](const ::testing::TestParamInfo<NotAFileCase>& info) { return std::string(info.param.name); });

// Rebuilds the time part of an aside name, in local time: eight digits, a hyphen, six digits. It
// has to match the store's own format, or the collision in the next test would not come about.
std::string timestampAt(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

TEST_F(PrefsTest, AsideNameAlreadyTakenGetsANumber) {
  // Older copies for this second and the next ones, so the clock ticking over changes nothing.
  const std::time_t now = std::time(nullptr);
  std::vector<fs::path> older;
  for (int s = 0; s < 3; ++s) older.push_back(dir / ("prefs.json.corrupt-" + timestampAt(now + s)));
  for (const auto& path : older) writeFile(path, "older copy");
  writeFile(file, "{broken");

  Prefs::open(file);
  for (const auto& path : older) EXPECT_EQ(readFile(path), "older copy") << path;
  // The time in the aside name depends on the second in which open ran, so the test cannot know
  // which of the three names was hit. It looks for the -1 variant beside each and expects exactly
  // one.
  int numbered = 0;
  for (const auto& path : older) {
    const fs::path first = path.string() + "-1";
    if (fs::exists(first)) {
      ++numbered;
      EXPECT_EQ(readFile(first), "{broken");
    }
  }
  EXPECT_EQ(numbered, 1);
  EXPECT_FALSE(fs::exists(file));
}

// When the unreadable file cannot even be moved aside, it is the only copy of the player's data:
// saving must refuse until the player wipes the store or another file is opened.
TEST_F(PrefsTest, FileThatCannotBeMovedAsideIsNeverSavedOver) {
  // The aside name would be longer than a file name may be, so the rename fails even for root.
  file = dir / std::string(240, 'p');
  writeFile(file, "{corrupt");
  Prefs::open(file);
  EXPECT_TRUE(logged.has(log::Level::Error, {file.string(), "could not be moved"}));
  EXPECT_FALSE(Prefs::hasKey("a"));

  Prefs::setInt("a", 1);
  EXPECT_FALSE(Prefs::save());
  EXPECT_TRUE(logged.has(log::Level::Error, {"Not saving", file.string()}));
  EXPECT_EQ(Prefs::saveProblem(), "Progress cannot be saved: the saved game could not be read or set aside");
  EXPECT_EQ(readFile(file), "{corrupt");
  EXPECT_EQ(folderNames(dir).size(), 1u);
  EXPECT_EQ(Prefs::getInt("a"), 1);  // memory keeps it

  Prefs::deleteAll();
  Prefs::setInt("b", 2);
  ASSERT_TRUE(Prefs::save());
  EXPECT_EQ(Prefs::saveProblem(), "");
  Prefs::open(file);
  EXPECT_EQ(Prefs::getInt("b"), 2);
}

TEST_F(PrefsTest, OpeningAnotherFileLiftsTheRefusal) {
  const fs::path blocked = dir / std::string(240, 'q');
  writeFile(blocked, "{corrupt");
  Prefs::open(blocked);
  // The refusal belongs to the file that was open, so opening a second one clears it while the
  // blocked file keeps its bytes.
  Prefs::open(file);
  Prefs::setInt("a", 1);
  EXPECT_TRUE(Prefs::save());
  EXPECT_EQ(readFile(blocked), "{corrupt");
}

// Fails the save, then checks that it said so, left no temporary file and kept the values in memory.
class PrefsSaveFailureTest : public PrefsTest {
 protected:
  // Expects the store to be open on file and the obstacle to be in place. folder is where a
  // temporary would have been left; its names are searched for .tmp-.
  void expectFailedSaveKeepsMemory(const fs::path& folder) {
    Prefs::setInt("kept", 9);
    EXPECT_FALSE(Prefs::save());
    EXPECT_TRUE(logged.has(log::Level::Error, {"Could not save preferences", file.string()}));
    EXPECT_EQ(Prefs::getInt("kept"), 9);
    if (fs::is_directory(folder)) {
      for (const auto& name : folderNames(folder)) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
  }
};

TEST_F(PrefsSaveFailureTest, FolderStandingWhereTheFileGoes) {
  // Opened before the folder is made: opening later would move the folder aside and the save would
  // succeed.
  Prefs::open(file);
  fs::create_directory(file);
  writeFile(file / "x", "");
  expectFailedSaveKeepsMemory(dir);
  fs::remove_all(file);
  EXPECT_TRUE(Prefs::save());  // nothing was lost on the way
  Prefs::open(file);
  EXPECT_EQ(Prefs::getInt("kept"), 9);
}

TEST_F(PrefsSaveFailureTest, RegularFileStandingWhereTheFolderGoes) {
  writeFile(dir / "blocker", "");
  file = dir / "blocker" / "prefs.json";
  // A path below a regular file looks like a missing file on opening, so nothing is logged; the
  // obstacle shows only when the save needs the folder.
  Prefs::open(file);
  EXPECT_TRUE(logged.lines.empty());
  expectFailedSaveKeepsMemory(dir);
}

// A child process's way out when this machine lacks what its test needs: the test is skipped.
constexpr int kCannotHere = 77;
[[noreturn]] void cannotHere(const std::string& why) {
  std::fprintf(stderr, "skipped: %s\n", why.c_str());
  ::_exit(kCannotHere);
}

// Runs `body` in a child process (whose mounts, limits and signals are its own) and expects it to pass.
void inChild(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == kCannotHere) GTEST_SKIP() << "this machine cannot set the case up (see above)";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a check failed in the child (see above)";
}

// A tmpfs of `kib` KiB at `dir`, in a mount namespace of the calling child's own: nothing mounted outlives
// it, whatever happens to the test.
void mountTmpfs(const fs::path& dir, int kib) {
  if (::unshare(CLONE_NEWNS) != 0)
    cannotHere("no mount namespace of our own: " + std::string(strerror(errno)));
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) cannotHere("mounts are shared");
  const std::string size = "size=" + std::to_string(kib) + "k";
  if (::mount("soulgate-test", dir.c_str(), "tmpfs", 0, size.c_str()) != 0) {
    cannotHere("cannot mount a tmpfs: " + std::string(strerror(errno)));
  }
}

void setImmutable(const fs::path& file, bool immutable) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) cannotHere("no file flags here");
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  const bool set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  if (!set) cannotHere("cannot make a file immutable");
}

// One way for saves to fail that a player meets: a full disk, a read-only one, a write-protected file or
// folder. Root ignores file modes, so these are made with a tiny tmpfs and file flags where the machine
// lets the test mount, and with a file size limit anywhere.
struct SaveFailureCase {
  const char* name;
  // Makes saves to "prefs.json" in `dir` fail; that file then holds {"a": 1}. Runs in the test's child.
  std::function<void(const fs::path& dir)> fail;
  // Lets them work again.
  std::function<void(const fs::path& dir)> heal;
  const char* notice;
};

void PrintTo(const SaveFailureCase& c, std::ostream* os) { *os << c.name; }

class PrefsSaveFailureCauseTest : public PrefsTest, public ::testing::WithParamInterface<SaveFailureCase> {};

// The player is told once per cause, the log says it once with the details, every failure is counted,
// nothing half-written is left, and the first save that works again clears the notice.
TEST_P(PrefsSaveFailureCauseTest, IsToldOnceCountedAndClearedByTheNextSaveThatWorks) {
  inChild([&] {
    GetParam().fail(dir);
    Prefs::open(file);
    EXPECT_EQ(Prefs::getInt("a"), 1);
    EXPECT_EQ(Prefs::saveProblem(), "");
    Prefs::setInt("kept", 9);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Prefs::save());
    EXPECT_EQ(Prefs::saveProblem(), GetParam().notice);
    EXPECT_EQ(Prefs::failedSaves(), 3);
    EXPECT_EQ(logged.count(log::Level::Error), 1u) << "once per cause";
    EXPECT_TRUE(logged.has(log::Level::Error, {"Could not save preferences to \"" + file.string()}));
    EXPECT_EQ(Prefs::getInt("kept"), 9);
    EXPECT_EQ(readFile(file), "{\"a\": 1}");
    for (const auto& name : folderNames(dir)) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;

    GetParam().heal(dir);
    EXPECT_TRUE(Prefs::save());
    EXPECT_EQ(Prefs::saveProblem(), "");
    EXPECT_EQ(Prefs::failedSaves(), 3);
    EXPECT_TRUE(logged.has(log::Level::Info, {"Saved preferences", "again"}));
    Prefs::open(file);
    EXPECT_EQ(Prefs::getInt("kept"), 9);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Causes, PrefsSaveFailureCauseTest,
    ::testing::Values(SaveFailureCase{"DiskFull",
                                      [](const fs::path& dir) {
                                        mountTmpfs(dir, 64);
                                        writeFile(dir / "prefs.json", "{\"a\": 1}");
                                        std::ofstream filler(dir / "filler", std::ios::binary);
                                        const std::string block(4096, 'x');
                                        while (filler.write(block.data(), std::streamsize(block.size())) &&
                                               filler.flush()) {
                                        }
                                      },
                                      [](const fs::path& dir) { fs::remove(dir / "filler"); },
                                      "Progress cannot be saved: the disk is full"},
                      SaveFailureCase{
                          "ReadOnlyDisk",
                          [](const fs::path& dir) {
                            mountTmpfs(dir, 256);
                            writeFile(dir / "prefs.json", "{\"a\": 1}");
                            ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
                                      0);
                          },
                          [](const fs::path& dir) {
                            ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, nullptr), 0);
                          },
                          "Progress cannot be saved: the disk is read-only"},
                      SaveFailureCase{"ImmutableFile",
                                      [](const fs::path& dir) {
                                        mountTmpfs(dir, 256);  // goes with the child, flag and all
                                        writeFile(dir / "prefs.json", "{\"a\": 1}");
                                        setImmutable(dir / "prefs.json", true);
                                      },
                                      [](const fs::path& dir) { setImmutable(dir / "prefs.json", false); },
                                      "Progress cannot be saved: the saved game is write-protected"},
                      SaveFailureCase{"ReadOnlyFolder",
                                      [](const fs::path& dir) {
                                        if (::geteuid() == 0)
                                          cannotHere("root writes into read-only folders");
                                        writeFile(dir / "prefs.json", "{\"a\": 1}");
                                        ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
                                      },
                                      [](const fs::path& dir) { ASSERT_EQ(::chmod(dir.c_str(), 0755), 0); },
                                      "Progress cannot be saved: the saved game is write-protected"},
                      SaveFailureCase{"FileSizeLimit",
                                      [](const fs::path& dir) {
                                        writeFile(dir / "prefs.json", "{\"a\": 1}");
                                        ::signal(SIGXFSZ, SIG_IGN);
                                        rlimit limit{};
                                        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
                                        limit.rlim_cur = 0;
                                        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
                                      },
                                      [](const fs::path&) {
                                        rlimit limit{};
                                        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
                                        limit.rlim_cur = limit.rlim_max;
                                        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
                                      },
                                      "Progress cannot be saved: file too large"}),
    [](const ::testing::TestParamInfo<SaveFailureCase>& info) { return std::string(info.param.name); });

// Two processes on one saved file: the one that opened it first keeps it until it ends, however it ends,
// and the other is refused whatever path it names the file by; being refused touches nothing.
TEST_F(PrefsTest, ASecondProcessIsRefusedTheFileUntilTheFirstEnds) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "the first is killed" : "the first ends");
    // A file of its own each time: the test process keeps the lock of a file it opened.
    const fs::path folder = dir / (killed ? "killed" : "ended");
    const fs::path saved = folder / "prefs.json";
    const fs::path link = dir / (folder.filename().string() + "-link.json");
    fs::create_directory(folder);
    fs::create_symlink(saved, link);
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    std::fflush(nullptr);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
      Prefs::open(saved);
      Prefs::setInt("first", 1);
      char c = Prefs::save() ? 1 : 0;
      (void)!::write(ready[1], &c, 1);
      (void)!::read(go[0], &c, 1);
      Prefs::setInt("first", 2);
      ::_exit(Prefs::save() ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 1);
    const std::string before = readFile(saved);
    for (const fs::path& spelling : {saved, folder / "." / "prefs.json", link}) {
      try {
        Prefs::open(spelling);
        ADD_FAILURE() << spelling << " is not refused";
      } catch (const PrefsError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("the saved game \"" + spelling.string() + "\""));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("is in use by another copy of Soulgate (process " +
                                                   std::to_string(first) + ")"));
      }
      EXPECT_FALSE(Prefs::save()) << "nothing is open";
    }
    EXPECT_EQ(readFile(saved), before);

    if (killed) {
      ::kill(first, SIGKILL);
    } else {
      ASSERT_EQ(::write(go[1], &c, 1), 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_EQ(killed, WIFSIGNALED(status));
    for (const int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    Prefs::open(link);
    EXPECT_EQ(Prefs::getInt("first"), killed ? 1 : 2);
  }
}

// A saved file reached through links is the file they lead to: a save replaces that file and leaves the
// links as they were, so the next run through the same links reads what was saved.
struct LinkCase {
  const char* name;
  // Makes the path the game is given, leading to `real` (dir/real/saved.json).
  std::function<fs::path(const fs::path& dir, const fs::path& real)> make;
  bool realExists;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class PrefsLinkTest : public PrefsTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PrefsLinkTest, SaveReplacesTheFileTheLinksLeadTo) {
  const fs::path real = dir / "real" / "saved.json";
  fs::create_directory(real.parent_path());
  if (GetParam().realExists) writeFile(real, "{\"a\": 1}");
  const fs::path given = GetParam().make(dir, real);
  std::map<fs::path, fs::path> links;  // every link in the folder, and where it leads
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_symlink()) links[entry.path()] = fs::read_symlink(entry.path());

  Prefs::open(given);
  EXPECT_EQ(Prefs::getInt("a", -1), GetParam().realExists ? 1 : -1);
  Prefs::setInt("b", 2);
  ASSERT_TRUE(Prefs::save());
  ASSERT_TRUE(Prefs::save());

  for (const auto& [link, target] : links) {
    EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_EQ(fs::read_symlink(link), target) << link;
  }
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real)));
  EXPECT_EQ(readFile(real), GetParam().realExists ? "{\n  \"a\": 1,\n  \"b\": 2\n}\n" : "{\n  \"b\": 2\n}\n");
  EXPECT_EQ(folderNames(real.parent_path()), std::vector<std::string>{"saved.json"});
  EXPECT_TRUE(logged.lines.empty());
  StaticState::resetAll();
  Prefs::open(given);
  EXPECT_EQ(Prefs::getInt("b"), 2);
}

fs::path absoluteLink(const fs::path& dir, const fs::path& real) {
  fs::create_symlink(real, dir / "prefs.json");
  return dir / "prefs.json";
}

INSTANTIATE_TEST_SUITE_P(
    Links, PrefsLinkTest,
    ::testing::Values(LinkCase{"Absolute", absoluteLink, true},
                      LinkCase{"Relative",
                               [](const fs::path& dir, const fs::path&) {
                                 fs::create_symlink("real/saved.json", dir / "prefs.json");
                                 return dir / "prefs.json";
                               },
                               true},
                      LinkCase{"ChainOfLinks",
                               [](const fs::path& dir, const fs::path&) {
                                 fs::create_symlink("real/saved.json", dir / "hop.json");
                                 fs::create_symlink(dir / "hop.json", dir / "prefs.json");
                                 return dir / "prefs.json";
                               },
                               true},
                      LinkCase{"Dangling", absoluteLink, false},
                      LinkCase{"LinkedFolder",
                               [](const fs::path& dir, const fs::path&) {
                                 fs::create_directory_symlink("real", dir / "via");
                                 return dir / "via" / "saved.json";
                               },
                               true}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// What cannot be read behind a link is moved aside beside the file itself; the link stays, and the next
// save makes the file it leads to again.
TEST_F(PrefsTest, AnUnreadableFileBehindALinkIsMovedAsideBesideIt) {
  const fs::path real = dir / "real" / "saved.json";
  fs::create_directory(real.parent_path());
  writeFile(real, "{broken");
  fs::create_symlink(real, file);
  Prefs::open(file);
  const std::vector<std::string> names = folderNames(real.parent_path());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_THAT(names[0], ::testing::StartsWith("saved.json.corrupt-"));
  EXPECT_EQ(readFile(real.parent_path() / names[0]), "{broken");
  EXPECT_TRUE(fs::is_symlink(file));
  Prefs::setInt("a", 1);
  ASSERT_TRUE(Prefs::save());
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(readFile(real), "{\n  \"a\": 1\n}\n");
}

// A loop of links cannot be read; it is moved aside as any unreadable file is, and saving starts afresh.
TEST_F(PrefsTest, ALoopOfLinksIsMovedAside) {
  fs::create_symlink(file, file);
  Prefs::open(file);
  EXPECT_TRUE(logged.has(log::Level::Error, {file.string(), "moved it to"}));
  Prefs::setInt("a", 1);
  ASSERT_TRUE(Prefs::save());
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
}

// A crash leaves "<file>.tmp-<pid>"; the next open removes it once that process is gone.
TEST_F(PrefsTest, OpenRemovesTemporariesOfDeadProcessesOnly) {
  // Yields a process id known to be dead. The wait matters: until it is reaped, an exited child
  // still counts as an existing process.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  writeFile(dir / ("prefs.json.tmp-" + std::to_string(child)), "{");
  writeFile(dir / "prefs.json.tmp-1", "{");  // pid 1 is always alive
  writeFile(dir / "prefs.json.tmp-abc", "{");
  writeFile(dir / "other.json.tmp-999999", "{");

  Prefs::open(file);
  EXPECT_EQ(folderNames(dir),
            (std::vector<std::string>{"other.json.tmp-999999", "prefs.json.tmp-1", "prefs.json.tmp-abc"}));
}

TEST_F(PrefsTest, KeyThatIsNotUtf8IsRefused) {
  Prefs::open(file);
  // The byte 0xFF never occurs in UTF-8, and the file's JSON has to be UTF-8. Refusing the key
  // when it is set keeps it from spoiling the later save.
  Prefs::setInt("\xff", 1);
  Prefs::setInt("fine", 2);
  EXPECT_FALSE(Prefs::hasKey("\xff"));
  EXPECT_TRUE(logged.has(log::Level::Error, {"not UTF-8"}));
  EXPECT_TRUE(Prefs::save());
}

// A child process saves a new state and dies right after one step of the save; the file must then hold
// exactly the old state or exactly the new one. The steps come from the save itself, so a new step is
// covered without touching this test.
TEST_F(PrefsTest, CrashAtAnyStepOfSaveLeavesOldOrNewState) {
  // The two states differ by a changed a, a removed b and an added c, so a mixture would match
  // neither text. Both are spelled exactly as save formats them, which allows comparing bytes.
  const std::string oldText = "{\n  \"a\": 1,\n  \"b\": 2\n}\n";
  const std::string newText = "{\n  \"a\": 10,\n  \"c\": 3\n}\n";
  writeFile(file, oldText);

  std::vector<std::string> steps;
  Prefs::open(file);
  // A first, undisturbed save collects the step names in order. It writes the same values back, so
  // the file must still equal oldText.
  prefs_testing::setSaveStepHook([&](std::string_view step) { steps.emplace_back(step); });
  ASSERT_TRUE(Prefs::save());
  prefs_testing::setSaveStepHook(nullptr);
  ASSERT_EQ(readFile(file), oldText);
  const auto renamed = std::find(steps.begin(), steps.end(), "after-rename");
  ASSERT_NE(renamed, steps.end());
  ASSERT_NE(std::find(steps.begin(), steps.end(), "after-temp-half-write"), steps.end());

  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string& step = steps[i];
    SCOPED_TRACE(step);
    writeFile(file, oldText);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child inherits the parent's memory, which may hold an earlier round's result, so it
      // loads the restored file first.
      Prefs::open(file);
      Prefs::setInt("a", 10);
      Prefs::deleteKey("b");
      Prefs::setInt("c", 3);
      prefs_testing::setSaveStepHook([&](std::string_view at) {
        // Leaves at once, with no destructors or exit handlers, so nothing tidies up after the
        // save. Code 0 reports that the step was reached.
        if (at == step) ::_exit(0);
      });
      Prefs::save();
      ::_exit(1);  // the step was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The rename is the moment of change: with after-rename at index k, a crash at k - 1 leaves
    // the old text and one at k the new.
    const bool isNew = static_cast<std::ptrdiff_t>(i) >= renamed - steps.begin();
    EXPECT_EQ(readFile(file), isNew ? newText : oldText);
    logged.lines.clear();
    Prefs::open(file);
    EXPECT_TRUE(logged.lines.empty());
    EXPECT_EQ(Prefs::getInt("a"), isNew ? 10 : 1);
    EXPECT_EQ(Prefs::hasKey("b"), !isNew);
    EXPECT_EQ(Prefs::hasKey("c"), isNew);
    EXPECT_EQ(folderNames(dir), std::vector<std::string>{"prefs.json"});  // the crash's temporary is gone
  }
}

// Sets or unsets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  // value may be nullptr, which unsets the variable. The old value is copied before the change,
  // since the pointer from getenv need not stay valid after setenv. name is kept as a bare pointer
  // and must outlive the object, as string literals do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable was unset, which differs from set but empty, so it is
    // unset again.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct DefaultPathCase {
  const char* dataHome;  // nullptr: unset
  const char* expected;
};

class PrefsDefaultPathTest : public PrefsTest, public ::testing::WithParamInterface<DefaultPathCase> {};

TEST_P(PrefsDefaultPathTest, FollowsXdgDataHomeElseHome) {
  ScopedEnv home("HOME", "/home/player");
  ScopedEnv dataHome("XDG_DATA_HOME", GetParam().dataHome);
  EXPECT_EQ(Prefs::defaultPath(), fs::path(GetParam().expected));
}

// XDG_DATA_HOME counts only when it is absolute: /data/home is taken, while unset, empty and
// relative values fall back to .local/share below HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, PrefsDefaultPathTest,
    ::testing::Values(DefaultPathCase{"/data/home", "/data/home/soulgate/prefs.json"},
                      DefaultPathCase{nullptr, "/home/player/.local/share/soulgate/prefs.json"},
                      DefaultPathCase{"", "/home/player/.local/share/soulgate/prefs.json"},
                      DefaultPathCase{"relative/data", "/home/player/.local/share/soulgate/prefs.json"}));

TEST_F(PrefsTest, DefaultPathWithoutHomeUsesTheAccountsHomeFolder) {
  ScopedEnv home("HOME", nullptr);
  ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
  // With both variables unset, the account database supplies the home folder, so the expected path
  // is built from the current user's entry.
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(Prefs::defaultPath(), fs::path(user->pw_dir) / ".local/share/soulgate/prefs.json");
}

}  // namespace
}  // namespace sg
