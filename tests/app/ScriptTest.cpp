// Run scripts: commands and the errors that name their line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/HostileFiles.h"

namespace app {
namespace {

using ::testing::HasSubstr;

TEST(Script, ParsesEveryCommandSkippingCommentsAndBlankLines) {
  const auto s = parseScript(
      "# a comment\n\nwait 0.5\nframes 3 # trailing\ntap 10 20\ndrag 1 2 3 4\ndrag 1 2 3 4 6\n"
      "swipe left\nclick Canvas/Play Button\nscene 1\ndump\nshot out.png\nlayout out.json\nquit\n"
      "tap UI/Canvas/Result/Next \n",
      "s.txt");
  ASSERT_EQ(s.size(), 13u);
  EXPECT_EQ(s[0].kind, Command::Kind::Wait);
  EXPECT_DOUBLE_EQ(s[0].seconds, 0.5);
  EXPECT_EQ(s[0].line, 3);
  // The fifth number of a drag is its frame count: s[3] leaves it out, s[4] gives 6.
  EXPECT_EQ(s[3].count, 10) << "a drag moves over 10 frames by default";
  EXPECT_EQ(s[4].count, 6);
  EXPECT_EQ(s[6].text, "Canvas/Play Button") << "paths may hold spaces";
  // A scene command keeps the scene's number in count.
  EXPECT_EQ(s[7].count, 1);
  EXPECT_EQ(s[10].kind, Command::Kind::Layout);
  EXPECT_EQ(s[10].text, "out.json");
  // A tap given a path has a kind of its own. The blank that ends this last line is not kept in
  // the path.
  EXPECT_EQ(s[12].kind, Command::Kind::TapObject) << "a tap at an object's rectangle";
  EXPECT_EQ(s[12].text, "UI/Canvas/Result/Next");
}

TEST(Script, ParsesKeysAndAPressHeldAcrossCommands) {
  // Each line holds one command, so s[i] comes from line i + 1. The press stays held through the
  // wait, both moves and a key; the final tap has to follow release, since a tap during a press is
  // refused.
  const auto s = parseScript(
      "key left\nkey ESCAPE\nkey other\npress 10 20\nwait 0.5\nmove 30 20\nmove 60 20 4\n"
      "key enter\nrelease\ntap 1 1\n",
      "s.txt");
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[0].kind, Command::Kind::Key);
  EXPECT_EQ(s[0].key, sg::Key::Left);
  EXPECT_EQ(s[1].key, sg::Key::Escape) << "names in any case";
  EXPECT_EQ(s[2].key, sg::Key::None) << "a key without a meaning of its own";
  EXPECT_EQ(s[3].kind, Command::Kind::Press);
  EXPECT_EQ(s[3].x1, 10.0f);
  EXPECT_EQ(s[5].kind, Command::Kind::Move);
  EXPECT_EQ(s[5].count, 1) << "a move takes one frame by default";
  EXPECT_EQ(s[6].count, 4);
  EXPECT_EQ(s[8].kind, Command::Kind::Release);
}

TEST(Script, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  for (const Case& c : {Case{"dump\njump 3\n", "s.txt:2: unknown command 'jump'"},
                        Case{"wait soon\n", "s.txt:1: 'soon' is not a number"},
                        Case{"\n\ntap 1\n", "s.txt:3: 'tap' takes 2 argument(s)"},
                        Case{"swipe sideways\n", "s.txt:1: swipe takes left, right, up or down"},
                        Case{"frames -1\n", "s.txt:1: frames takes a non-negative count"},
                        Case{"drag 1 2 3 4 0\n", "s.txt:1: a drag takes at least 1 frame"},
                        Case{"click\n", "s.txt:1: click takes an object path"},
                        Case{"tap\n", "s.txt:1: tap takes a point X Y or an object path"},
                        Case{"layout\n", "s.txt:1: 'layout' takes 1 argument(s)"},
                        // Times and positions that no frame count or screen can hold.
                        Case{"wait nan\n", "s.txt:1: 'nan' is not a finite number"},
                        Case{"frames 2\nwait inf\n", "s.txt:2: 'inf' is not a finite number"},
                        Case{"wait -inf\n", "s.txt:1: '-inf' is not a finite number"},
                        Case{"wait 1e300\n", "s.txt:1: wait takes at most 86400 seconds"},
                        Case{"wait 1e400\n", "s.txt:1: '1e400' is too big"},
                        Case{"wait 1e-400\n", "s.txt:1: '1e-400' is too close to zero"},
                        // Whole numbers that no count can hold.
                        Case{"frames 99999999999\n", "s.txt:1: '99999999999' is too big"},
                        Case{"scene -99999999999\n", "s.txt:1: '-99999999999' is too small"},
                        Case{"drag 1 2 3 4 99999999999\n", "s.txt:1: '99999999999' is too big"},
                        Case{"frames 1.5\n", "s.txt:1: '1.5' is not a number"},
                        Case{"tap nan 3\n", "s.txt:1: 'nan' is not a finite number"},
                        // Keys and a press held across commands.
                        Case{"key\n", "s.txt:1: 'key' takes 1 argument(s)"},
                        Case{"key tab\n", "s.txt:1: key takes left, right, space, enter, escape or other"},
                        Case{"move 1 2\n", "s.txt:1: move without a press held"},
                        Case{"press 1 2\nrelease\nrelease\n", "s.txt:3: release without a press held"},
                        Case{"press 1 2\npress 3 4\n", "s.txt:2: press while the last press is held"},
                        Case{"press 1 2\nmove 3 4 0\n", "s.txt:2: a move takes at least 1 frame"},
                        Case{"press 1 2\nswipe left\n", "s.txt:2: 'swipe' while a press is held"},
                        Case{"press 1 2\ntap Canvas/Play\n", "s.txt:2: 'tap' while a press is held"}}) {
    SCOPED_TRACE(c.text);
    try {
      parseScript(c.text, "s.txt");
      // Without this, a script that parses would pass the case unnoticed. An exception of another
      // type is not caught here and fails the test.
      ADD_FAILURE() << "parsed";
    } catch (const ScriptError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.mentions));
    }
  }
}

TEST(Script, AByteOrderMarkIsNoPartOfTheFirstCommand) {
  // The three bytes are the UTF-8 form of the mark. The last escape ends at the w, which is no hex
  // digit; a letter from a to f there would be read as part of it.
  const auto s = parseScript("\xEF\xBB\xBFwait 1\nquit\n", "s.txt");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].kind, Command::Kind::Wait);
  // Only at the very start: anywhere else it is a word like any other.
  EXPECT_THAT([] { parseScript("quit\n\xEF\xBB\xBFwait 1\n", "s.txt"); },
              ::testing::ThrowsMessage<ScriptError>(HasSubstr("s.txt:2: unknown command")));
}

// A word from the script shows in an error short and harmless: no terminal escape reaches the terminal,
// and a line of megabytes gives a message of a line.
TEST(Script, ErrorsShowAtMostAShortPrintablePartOfTheWord) {
  const std::string huge(10 << 20, 'x');
  struct Case {
    std::string name;
    std::string text;
    std::string shown;  // what the message shows of the word
  };
  // A control byte is expected as a backslash, x and two hex digits, so one byte takes four in the
  // message. The two huge words are checked by their start alone, as their end is cut off.
  for (const Case& c : {
           Case{"terminal escape", "\x1b[2J\x1b[31mboom\n", "unknown command '\\x1b[2J\\x1b[31mboom'"},
           Case{"bell and delete", "wait \a\x7f\n", "'\\x07\\x7f' is not a number"},
           Case{"a huge command", huge + "\n", "unknown command 'xxx"},
           Case{"a huge number", "frames " + std::string(1 << 20, '9') + "\n", "'999"},
       }) {
    SCOPED_TRACE(c.name);
    try {
      parseScript(c.text, "s.txt");
      ADD_FAILURE() << "parsed";
    } catch (const ScriptError& e) {
      const std::string message = e.what();
      EXPECT_THAT(message, HasSubstr(c.shown));
      // The fixed part is 27 bytes with the quotes, and the word may add at most kShownWordBytes,
      // counted after escaping, however long it is in the script.
      EXPECT_LE(message.size(), std::string("s.txt:1: unknown command ''").size() + kShownWordBytes);
      // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
      // wrongly count as below 0x20.
      for (const char ch : message) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f);
    }
  }
  // The limit includes the three dots, leaving kShownWordBytes - 3 bytes for the word itself.
  EXPECT_EQ(shownWord(huge).size(), kShownWordBytes);
  EXPECT_EQ(shownWord(huge).substr(kShownWordBytes - 3), "...");
  // Cut between characters, never inside one.
  const std::string wide = std::string(kShownWordBytes - 4, 'a') + "\xC3\xA4\xC3\xA4\xC3\xA4";
  // The word is two bytes over the limit. After the 'a's one byte is free before the dots, but the
  // next character needs two, so it is dropped whole and the result ends one byte under the limit.
  EXPECT_EQ(shownWord(wide), std::string(kShownWordBytes - 4, 'a') + "...");
  EXPECT_EQ(shownWord("Canvas/Play Button"), "Canvas/Play Button");
}

// A script file that is no text file is refused before the run, naming it and saying what it is.
TEST(Script, AFolderAFifoADeviceOrAHugeFileIsNoScript) {
  const sg::testing::ScratchFolder folder("sg-script-files");
  for (const sg::testing::HostileFile& f : sg::testing::hostileFiles(folder)) {
    SCOPED_TRACE(f.name);
    EXPECT_THAT([&] { loadScript(f.path); },
                ::testing::ThrowsMessage<ScriptError>(
                    ::testing::AllOf(HasSubstr(f.path.string() + ": cannot be read"), HasSubstr(f.reason))));
  }
  // A plain file in the same folder still loads, so the refusals come from the kind of file and
  // not from the folder. The mark at its start is skipped here too.
  EXPECT_EQ(loadScript(folder.write("ok.txt", "\xEF\xBB\xBFquit\n")).size(), 1u);
}

TEST(Options, ReadsEveryOptionAndRejectsBadOnes) {
  const char* args[] = {"soulgate", "--headless", "--script", "a.txt", "--prefs", "p.json",
                        "--seed",   "7",          "--dt",     "0.02",  "--size",  "1080x1920",
                        "--scene",  "100",        "--debug",  "--aa",  "fxaa",    "--debug-overdraw"};
  const Options o = parseOptions(18, args);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.seed, 7);
  EXPECT_DOUBLE_EQ(*o.frameSeconds, 0.02);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.scene, 100);
  EXPECT_TRUE(o.debug);
  EXPECT_EQ(o.render.antiAliasing, sg::AntiAliasing::Fxaa);
  EXPECT_TRUE(o.render.showOverdraw);
  // With a count of 1 only the program's name is read from the same array, which gives the
  // defaults.
  EXPECT_FALSE(parseOptions(1, args).render.antiAliasing) << "chosen by the renderer unless asked";
  EXPECT_FALSE(o.focusPause.has_value()) << "unset: the run's kind decides";
  const char* focus[] = {"soulgate", "--focus-pause", "on"};
  EXPECT_EQ(parseOptions(3, focus).focusPause, true);
  // The first entry spells out its type, and the list takes it from there for the rest. The seed
  // is past 32 bits, and --headless fails alone though it passes among the full set above.
  for (std::vector<const char*> bad : {std::vector<const char*>{"soulgate", "--size", "big"},
                                       {"soulgate", "--focus-pause", "yes"},
                                       {"soulgate", "--dt", "0"},
                                       {"soulgate", "--seed"},
                                       {"soulgate", "--headless"},
                                       {"soulgate", "--wat"},
                                       {"soulgate", "--seed", "99999999999"},
                                       {"soulgate", "--aa", "smaa"},
                                       {"soulgate", "--aa"}}) {
    // Each entry has at least two words, so bad[1] exists and names the option at fault.
    EXPECT_THROW(parseOptions(int(bad.size()), bad.data()), std::invalid_argument) << bad[1];
  }
}

}  // namespace
}  // namespace app
