/*
 * Checks a store of named integers kept in one JSON file: which values it accepts, how it sets
 * aside what it cannot read, when it refuses to save, and that a crash during a save leaves a
 * whole file. The store is reached through static calls on process-wide state, so the fixture
 * resets it before and after a test and supplies a new temporary folder. A typical test writes the
 * file, opens it, changes or reads values and then examines the folder's names, the file's exact
 * bytes and the captured log. Child processes stand in for crashed ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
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

std::vector<std::string> folderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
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

// Two kinds of input: text that is not valid JSON, and valid JSON whose top level is not an
// object, such as 42 or null. NulBytes passes its length of 9, since a string built from the bare
// literal would stop at the NUL after seven characters.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsCorruptTest,
    ::testing::Values(CorruptCase{"Garbage", "not json at all"}, CorruptCase{"Empty", ""},
                      CorruptCase{"Truncated", "{\n  \"a\": 1,\n  \"b\""},
                      CorruptCase{"TrailingText", "{\"a\": 1} and more"}, CorruptCase{"Array", "[1, 2, 3]"},
                      CorruptCase{"Number", "42"}, CorruptCase{"String", "\"a\""},
                      CorruptCase{"Null", "null"}, CorruptCase{"NotUtf8", "{\"\xff\xfe\": 1}"},
                      CorruptCase{"NulBytes", std::string("{\"a\": 1\0}", 9)}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, FolderInPlaceOfTheFileIsMovedAside) {
  // The folder is set aside with its content, which frees the name for the save at the end.
  fs::create_directory(file);
  writeFile(file / "inside.txt", "keep me");
  Prefs::open(file);

  const std::vector<std::string> names = folderNames(dir);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(readFile(dir / names[0] / "inside.txt"), "keep me");
  EXPECT_TRUE(logged.has(log::Level::Error, {file.string(), names[0]}));
  Prefs::setInt("a", 1);
  EXPECT_TRUE(Prefs::save());
}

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
  EXPECT_EQ(readFile(file), "{corrupt");
  EXPECT_EQ(folderNames(dir).size(), 1u);
  EXPECT_EQ(Prefs::getInt("a"), 1);  // memory keeps it

  // Wiping gives up the old content on purpose: it lifts the refusal, and the following save
  // replaces the corrupt text.
  Prefs::deleteAll();
  Prefs::setInt("b", 2);
  ASSERT_TRUE(Prefs::save());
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

TEST_F(PrefsSaveFailureTest, ReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  Prefs::open(file);
  // 0555 removes write permission, so no file can be created in the folder. TearDown gives the
  // permission back.
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  expectFailedSaveKeepsMemory(dir);
  EXPECT_FALSE(fs::exists(file));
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
