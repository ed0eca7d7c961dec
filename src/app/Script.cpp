/*
 * Turns the text of a script into the list of commands that Runner then carries out in order.
 * loadScript reads the file and passes its text to parseScript, which takes one command per line,
 * splits it into words and checks them while filling a Command. The list is returned only once the
 * whole text has passed, so a mistake on the last line stops the run before its first command.
 * Problems leave as ScriptError, which Runner::run turns into exit code 2. Whether an object or a
 * scene exists is checked only when Runner reaches the command.
 */
#include "Script.h"

#include <cmath>
#include <sstream>
#include <type_traits>

#include "ParseNumber.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

namespace app {

namespace {
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The rest of the line after the command word: object names may hold spaces.
std::string restOfLine(const std::string& line, const std::string& op) {
  // Needs a word after `op`: with none, `start` is npos and substr throws, so callers check the
  // word count first. "click Menu/Play Button " gives "Menu/Play Button".
  const size_t start = line.find_first_not_of(" \t", line.find(op) + op.size());
  std::string rest = line.substr(start);
  // getline leaves the \r of a Windows line ending, which would otherwise become part of the name.
  rest.erase(rest.find_last_not_of(" \t\r") + 1);
  return rest;
}

template <class T>
T number(const std::string& text, const std::string& where) {
  T value{};
  if (const std::string problem = numberProblem(text, value); !problem.empty())
    throw ScriptError(where + ": '" + shownWord(text) + "' " + problem);
  if constexpr (std::is_floating_point_v<T>) {
    // strtod also accepts words such as inf and nan; a nan would slip past both range checks of
    // wait, as its comparisons are false.
    if (!std::isfinite(value))
      throw ScriptError(where + ": '" + shownWord(text) + "' is not a finite number");
  }
  return value;
}
}  // namespace

std::string shownWord(std::string_view text) { return sg::log::printable(text, kShownWordBytes); }

std::vector<Command> parseScript(const std::string& source, const std::string& name) {
  std::vector<Command> out;
  // A byte order mark, as some editors write, is no part of the first command.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // With the mark left in, the first word would match no command.
  std::istringstream in(source.rfind(kByteOrderMark, 0) == 0 ? source.substr(kByteOrderMark.size()) : source);
  std::string raw;
  int lineNo = 0;
  // Commands run in the order written, with no jumps, so this tells at each line whether Runner
  // will be holding a press there.
  bool pressHeld = false;  // a press ... release is under way
  while (std::getline(in, raw)) {
    ++lineNo;
    // Cut from `raw` itself, as restOfLine reads it again; an object path or file name therefore
    // cannot hold a '#'.
    if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    const auto w = words(raw);
    if (w.empty()) continue;
    const std::string where = name + ":" + std::to_string(lineNo);
    // Counts the words after the command; `w` is not empty here, so the subtraction cannot wrap.
    auto expect = [&](size_t minArgs, size_t maxArgs) {
      if (w.size() - 1 < minArgs || w.size() - 1 > maxArgs)
        throw ScriptError(where + ": '" + shownWord(w[0]) + "' takes " +
                          (minArgs == maxArgs ? std::to_string(minArgs)
                                              : std::to_string(minArgs) + " to " + std::to_string(maxArgs)) +
                          " argument(s)");
    };
    Command c;
    c.line = lineNo;
    const std::string& op = w[0];
    if (op == "wait") {
      expect(1, 1);
      c.kind = Command::Kind::Wait;
      c.seconds = number<double>(w[1], where);
      if (c.seconds < 0) throw ScriptError(where + ": wait takes a non-negative time");
      if (c.seconds > kLongestWait)
        throw ScriptError(where + ": wait takes at most " + std::to_string(int(kLongestWait)) + " seconds");
    } else if (op == "frames") {
      expect(1, 1);
      c.kind = Command::Kind::Frames;
      c.count = number<int>(w[1], where);
      if (c.count < 0) throw ScriptError(where + ": frames takes a non-negative count");
    } else if (op == "tap") {
      if (w.size() < 2) throw ScriptError(where + ": tap takes a point X Y or an object path");
      // A number first is a point; anything else names an object.
      if (float x = 0; parseNumber(w[1], x)) {
        expect(2, 2);
        c.kind = Command::Kind::Tap;
        // Read again through number(), which refuses what parseNumber lets by: "tap inf 5" counts
        // as a point and fails here.
        c.x1 = number<float>(w[1], where);
        c.y1 = number<float>(w[2], where);
      } else {
        c.kind = Command::Kind::TapObject;
        c.text = restOfLine(raw, op);
      }
    } else if (op == "key") {
      expect(1, 1);
      c.kind = Command::Kind::Key;
      if (w[1] == "other") {
        c.key = sg::Key::None;
      } else if (const auto key = sg::keyNamed(w[1])) {
        c.key = *key;
      } else {
        throw ScriptError(where + ": key takes left, right, space, enter, escape or other, not '" +
                          shownWord(w[1]) + "'");
      }
    } else if (op == "press") {
      expect(2, 2);
      if (pressHeld) throw ScriptError(where + ": press while the last press is held (release it first)");
      c.kind = Command::Kind::Press;
      c.x1 = number<float>(w[1], where);
      c.y1 = number<float>(w[2], where);
      pressHeld = true;
    } else if (op == "move") {
      expect(2, 3);
      if (!pressHeld) throw ScriptError(where + ": move without a press held");
      c.kind = Command::Kind::Move;
      c.x1 = number<float>(w[1], where);
      c.y1 = number<float>(w[2], where);
      // `w` includes the command word: "move 10 20 5" is four words, and the frame count is w[3].
      c.count = w.size() > 3 ? number<int>(w[3], where) : 1;
      // With 0 frames Runner::move would send no frame and leave the finger where it was.
      if (c.count < 1) throw ScriptError(where + ": a move takes at least 1 frame");
    } else if (op == "release") {
      expect(0, 0);
      if (!pressHeld) throw ScriptError(where + ": release without a press held");
      c.kind = Command::Kind::Release;
      pressHeld = false;
    } else if (op == "drag") {
      expect(4, 5);
      c.kind = Command::Kind::Drag;
      c.x1 = number<float>(w[1], where);
      c.y1 = number<float>(w[2], where);
      c.x2 = number<float>(w[3], where);
      c.y2 = number<float>(w[4], where);
      c.count = w.size() > 5 ? number<int>(w[5], where) : 10;
      if (c.count < 1) throw ScriptError(where + ": a drag takes at least 1 frame");
    } else if (op == "swipe") {
      expect(1, 1);
      c.kind = Command::Kind::Swipe;
      c.text = w[1];
      // Runner::execute knows just these four; another word would leave its delta at zero and make
      // the swipe a tap.
      if (c.text != "left" && c.text != "right" && c.text != "up" && c.text != "down")
        throw ScriptError(where + ": swipe takes left, right, up or down");
    } else if (op == "click") {
      if (w.size() < 2) throw ScriptError(where + ": click takes an object path");
      c.kind = Command::Kind::Click;
      c.text = restOfLine(raw, op);
    } else if (op == "scene") {
      expect(1, 1);
      c.kind = Command::Kind::Scene;
      c.count = number<int>(w[1], where);
    } else if (op == "dump") {
      expect(0, 0);
      c.kind = Command::Kind::Dump;
    } else if (op == "shot") {
      expect(1, 1);
      c.kind = Command::Kind::Shot;
      c.text = w[1];
    } else if (op == "layout") {
      expect(1, 1);
      c.kind = Command::Kind::Layout;
      c.text = w[1];
    } else if (op == "quit") {
      expect(0, 0);
      c.kind = Command::Kind::Quit;
    } else {
      throw ScriptError(where + ": unknown command '" + shownWord(op) + "'");
    }
    // These send a whole press and release of touch 0, the same touch a held press uses. Waits and
    // keys may come in between, as Runner::resting keeps the finger down.
    const bool pointer = c.kind == Command::Kind::Tap || c.kind == Command::Kind::TapObject ||
                         c.kind == Command::Kind::Drag || c.kind == Command::Kind::Swipe;
    if (pointer && pressHeld)
      throw ScriptError(where + ": '" + shownWord(op) + "' while a press is held (release it first)");
    out.push_back(c);
  }
  return out;
}

std::vector<Command> loadScript(const std::filesystem::path& file) {
  const std::string name = file.string();
  try {
    return parseScript(sg::readTextFile(file), name);
  } catch (const ScriptError&) {
    // Passed on unchanged, as its message already starts with the script's name and line.
    throw;
  } catch (const sg::TextFileError& e) {
    throw ScriptError(name + ": cannot be read: " + e.what());
  } catch (const std::bad_alloc&) {
    throw ScriptError(name + ": not enough memory to read it");
  } catch (const std::exception& e) {
    // Other failures become a ScriptError too, so they end in the exit code of a bad script.
    throw ScriptError(name + ": " + e.what());
  }
}

}  // namespace app
