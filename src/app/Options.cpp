/*
 * Turns the command line into an Options value and holds the help text. One pass from left to
 * right matches each argument by its exact spelling; an option with a value takes the argument
 * after it, and numbers go through one checked conversion. Rules about combinations wait until the
 * pass is over, so options may come in any order, and a repeated option overwrites its earlier
 * value. Bad input leaves as std::invalid_argument with a message for the user, so the caller
 * never receives a half-filled result.
 */
#include "Options.h"

#include <stdexcept>
#include <string_view>

#include "ParseNumber.h"

namespace app {

namespace {
template <class T>
T number(std::string_view text, std::string_view option) {
  T value{};
  // An empty string from numberProblem means the conversion succeeded. Otherwise its text ends the
  // message: if "abc" is refused for --seed, the user reads "--seed: 'abc' " followed by the
  // reason.
  if (const std::string problem = numberProblem(text, value); !problem.empty())
    throw std::invalid_argument(std::string(option) + ": '" + std::string(text) + "' " + problem);
  return value;
}
}  // namespace

std::string usage() {
  // The raw string is printed as laid out here, line breaks and indentation included. Nothing ties
  // it to the parser, so a changed default, limit or option name has to be changed here as well.
  return R"(Usage: soulgate [options]
Plays Soulgate in a window, from the home scene.

Options:
  --headless          run without a window, audio or GL (needs --script)
  --script FILE       drive the game from a script (also in a window)
  --prefs PATH        the saved-state file (default $XDG_DATA_HOME/soulgate/prefs.json)
  --settings PATH     the build settings file (default assets/settings.json)
  --seed N            seed the shared random generator
  --dt SECONDS        fixed frame duration (default 1/60; scripted runs always use a fixed one)
  --size WxH          window or screen size in pixels (default 540x960)
  --scene N           start in the scene with this build index (default 0)
  --focus-pause on|off
                      pause the gate when the window loses the keyboard (default on, off for --script);
                      a minimised window or a hidden page always pauses it
  --realtime          a scripted window run keeps to the clock: each frame starts its duration after
                      the one before, so that what is heard lines up with the script (a recording
                      through SDL's disk audio driver, for one)
  --debug             show the debug overlays over every scene: "Fps: " and the frame rate (refreshed
                      every 30 frames) and a ring under every finger
  --aa msaa|fxaa|off  how the window smooths the scene's edges: 4x multisampling, one FXAA pass, or
                      not at all (default: multisampling on a GPU, not at all on a software renderer)
  --debug-overdraw    the window shows how many fragments each pixel takes as a heat map: black none,
                      then dark blue 1, green 2, yellow 3, orange 4, red 5, magenta 6 to 7, white 8 or more
  --help              show this text

Script commands, one per line; '#' starts a comment. Screen positions are pixels from the bottom left.
  wait SECONDS              run frames until that much game time has passed
  frames N                  run N frames
  tap X Y                   press and release at a point (two frames), as a finger and the mouse
  tap PATH                  the same at the centre of the on-screen rectangle of the object at that path
                            (as the dump names it): the tap reaches whatever a finger there would
  drag X1 Y1 X2 Y2 [FRAMES] press, move over FRAMES frames (default 10), release
  swipe left|right|up|down  a 300-pixel drag from the screen's centre over 10 frames
  press X Y                 put a finger down (as the mouse too) and keep it there across the commands
                            that follow, until release
  move X Y [FRAMES]         move the pressed finger there over FRAMES frames (default 1)
  release                   lift the pressed finger where it is
  key NAME                  a key down for one frame and up in the next: left, right, space, enter,
                            escape, or other (any key without a meaning of its own)
  click PATH                click the button of the object at that path, with no press at all
  scene N                   switch to the scene with build index N
  dump                      print the state of every live object as JSON on stdout
  shot FILE                 save a screenshot as PNG (window mode only)
  layout FILE               write the last frame's interface as JSON: each image's and text's rectangle,
                            the ink each text covered (window mode), its canvas and its panel
  quit                      end the run

Exit codes: 0 done; 1 missing scene or asset, bad settings, or a saved file that is in use by another
copy or is not a file; 2 bad command line or script; 3 progress that could not be saved, or a layout or
screenshot that could not be written, in a script run.
)";
}

Options parseOptions(int argc, const char* const* argv) {
  Options o;
  // Starts at 1 because argv[0] is the program's name; without further arguments the defaults are
  // returned.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Captures the loop index by reference, so reading a value also moves the loop past it. Call
    // it once per option, as each call uses up an argument. The value is not inspected: "--script
    // --help" takes "--help" as the file name.
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
      return argv[++i];
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--debug") {
      o.debug = true;
    } else if (arg == "--realtime") {
      o.realtime = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--script") {
      o.script = std::filesystem::path(value());
    } else if (arg == "--prefs") {
      o.prefs = std::filesystem::path(value());
    } else if (arg == "--settings") {
      o.settings = std::filesystem::path(value());
    } else if (arg == "--seed") {
      o.seed = number<int>(value(), arg);
    } else if (arg == "--dt") {
      const double dt = number<double>(value(), arg);
      // Written as a negated range so that NaN, which fails both comparisons, is refused too. Zero
      // is refused and exactly 1 is accepted.
      if (!(dt > 0.0 && dt <= 1.0)) throw std::invalid_argument("--dt must be within (0, 1] seconds");
      o.frameSeconds = dt;
    } else if (arg == "--size") {
      const std::string_view v = value();
      // Splits at the first lower-case x: "540x960" gives x = 3, then "540" and "960". In
      // "540x960x2" the second part is "960x2", left for number() to judge as a whole.
      const size_t x = v.find('x');
      if (x == std::string_view::npos) throw std::invalid_argument("--size takes WxH, for example 540x960");
      o.width = number<int>(v.substr(0, x), arg);
      o.height = number<int>(v.substr(x + 1), arg);
      // The bounds are inclusive and apply to each side separately, so 16x8192 passes and 15x960
      // does not.
      if (o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192)
        throw std::invalid_argument("--size must be within 16x16 and 8192x8192");
    } else if (arg == "--focus-pause") {
      const std::string_view v = value();
      if (v != "on" && v != "off") throw std::invalid_argument("--focus-pause takes on or off");
      o.focusPause = v == "on";
    } else if (arg == "--aa") {
      const std::string_view name = value();
      // The result is stored before it is tested, which does no harm: on an unknown name the
      // exception discards the whole of o.
      o.render.antiAliasing = sg::antiAliasingNamed(name);
      if (!o.render.antiAliasing)
        throw std::invalid_argument("--aa takes msaa, fxaa or off, not '" + std::string(name) + "'");
    } else if (arg == "--debug-overdraw") {
      o.render.showOverdraw = true;
    } else if (arg == "--scene") {
      o.scene = number<int>(value(), arg);
    } else {
      // Stray words end up here, and so does "--seed=5", because a value must be a separate
      // argument.
      throw std::invalid_argument("unknown option '" + std::string(arg) + "' (see --help)");
    }
  }
  // Asking for help lifts this demand, so "--headless --help" still gets through to the help text.
  if (o.headless && !o.script && !o.help) throw std::invalid_argument("--headless needs --script FILE");
  // Refuses --realtime with --headless even when a script is given, and in a window when there is
  // none.
  if (o.realtime && (o.headless || !o.script))
    throw std::invalid_argument("--realtime is for a scripted window run");
  return o;
}

}  // namespace app
