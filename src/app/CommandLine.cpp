/*
 * Turns the argument list into a CommandLine in one pass, then checks which options may stand
 * together. Each argument is first split into a name and an optional inline value, so "--frames
 * 10" and "--frames=10" meet in the same branch. Every failure sets error and returns none, so a
 * caller never gets a half-filled result. The checks on combinations wait until the loop is over,
 * which makes the order of the options irrelevant to them.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {
// Accepts a number only if it fills the whole string: "12x" fails because parsing stops before the
// end, and "" , " 12" and "+12" fail too. A value too large for T is an error, not a wrapped
// number, and an unsigned T refuses "-1".
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::string value;
    bool hasInline = false;
    if (a.rfind("--", 0) == 0) {
      // Splits at the first equals sign only, so a value may contain more of them:
      // "--layout=a=b.txt" gives "--layout" and "a=b.txt". A short option such as "-h" is not
      // split.
      if (auto eq = a.find('='); eq != std::string::npos) {
        value = a.substr(eq + 1);
        a = a.substr(0, eq);
        hasInline = true;
      }
    }
    // Gets the value from the inline part or else from the next argument, and moves i on so that
    // the loop does not read that argument as an option. The next argument is taken whatever it
    // looks like: "--scene --headless" names a scene "--headless".
    auto take = [&](const char* what) -> bool {
      if (hasInline) return true;
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return false;
      }
      value = args[++i];
      return true;
    };
    // Switches refuse an inline value, even an empty one: both "--headless=1" and "--headless="
    // are errors.
    auto noValue = [&]() {
      if (hasInline) error = a + " takes no value";
      return !hasInline;
    };
    if (a == "--help" || a == "-h") {
      if (!noValue()) return std::nullopt;
      // Parsing goes on after this flag, so a bad option later in the line still gives an error
      // instead of the help.
      c.help = true;
    } else if (a == "--version") {
      if (!noValue()) return std::nullopt;
      c.version = true;
    } else if (a == "--headless") {
      if (!noValue()) return std::nullopt;
      c.headless = true;
    } else if (a == "--autoplay") {
      if (!noValue()) return std::nullopt;
      c.autoplay = true;
    } else if (a == "--check-content") {
      if (!noValue()) return std::nullopt;
      c.checkContent = true;
    } else if (a == "--fullscreen" || a == "--windowed") {
      if (!noValue()) return std::nullopt;
      // The last of the two options wins; when neither is given the field stays empty, which is
      // different from windowed.
      c.fullscreen = a == "--fullscreen";
    } else if (a == "--frames") {
      if (!take("a number of frames")) return std::nullopt;
      // Negative counts are refused, which keeps the default -1 free to mean that no limit was
      // given.
      if (!ParseNumber(value, c.frames) || c.frames < 0) {
        error = "--frames needs a whole number >= 0, not \"" + value + "\"";
        return std::nullopt;
      }
    } else if (a == "--campaign") {
      if (!take("a number of levels")) return std::nullopt;
      if (!ParseNumber(value, c.campaign) || c.campaign < 1) {
        error = "--campaign needs a whole number of levels >= 1, not \"" + value + "\"";
        return std::nullopt;
      }
      // The campaign implies autoplay, so the checks after the loop treat it as if both options
      // had been typed.
      c.autoplay = true;
    } else if (a == "--seed") {
      if (!take("a number")) return std::nullopt;
      // Read into a local first, so that c.seed holds a value only when a valid seed was given; 0
      // is a valid seed.
      uint32_t s = 0;
      if (!ParseNumber(value, s)) {
        error = "--seed needs a whole number from 0 to 4294967295, not \"" + value + "\"";
        return std::nullopt;
      }
      c.seed = s;
    } else if (a == "--size") {
      if (!take("a size like 1280x720")) return std::nullopt;
      // Splits at the first lowercase x, and both halves must be whole numbers: "1280x720" gives
      // 1280 and 720, while "1280X720" and "1280x720x2" are refused.
      auto x = value.find('x');
      int w = 0, h = 0;
      // The picture and its cached layers take about 20 bytes a pixel: 8K (7680x4320) already
      // needs some 750 MB, 16384x16384 would need several GB.
      if (x == std::string::npos || !ParseNumber(value.substr(0, x), w) || !ParseNumber(value.substr(x + 1), h) ||
          w < kMinSize || h < kMinSize || w > kMaxWidth || h > kMaxHeight) {
        error = "--size needs WIDTHxHEIGHT from 64x64 to 7680x4320, not \"" + value + "\"";
        return std::nullopt;
      }
      c.width = w;
      c.height = h;
      // Tells a typed 1280x720 apart from the default of the same size.
      c.sizeGiven = true;
    } else if (a == "--screenshot" || a == "--data-dir" || a == "--data-root" || a == "--scene" || a == "--renderer" || a == "--input" ||
               a == "--level" || a == "--layout" || a == "--record" || a == "--replay" || a == "--catalogue") {
      if (!take("a value")) return std::nullopt;
      // These fields use an empty string for "not given", so "--scene=" has to be an error or it
      // would pass unnoticed.
      if (value.empty()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      // The last else takes --input. A new option added to the condition above needs its own
      // branch here, or its value would end up in inputScript.
      if (a == "--screenshot") c.screenshot = value;
      else if (a == "--data-dir") c.dataDir = value;
      else if (a == "--data-root") c.dataRoot = value;
      else if (a == "--scene") c.scene = value;
      else if (a == "--renderer") c.renderer = value;
      else if (a == "--level") c.level = value;
      else if (a == "--layout") c.layout = value;
      else if (a == "--record") c.record = value;
      else if (a == "--replay") c.replay = value;
      else if (a == "--catalogue") c.catalogue = value;
      else c.inputScript = value;
    } else {
      // Quotes the argument as typed, with any inline value, since a may have been cut at the
      // equals sign. Plain words without dashes end up here too.
      error = "unknown option \"" + args[i] + "\" (see --help)";
      return std::nullopt;
    }
  }
  // A replay brings its own input, so a second source of input is refused rather than mixed in.
  if (!c.replay.empty() && (c.autoplay || !c.inputScript.empty())) {
    error = "--replay plays the recorded input: leave out --autoplay and --input";
    return std::nullopt;
  }
  if (c.headless && !c.screenshot.empty()) {
    error = "--screenshot needs pictures: run without --headless (SDL_VIDEODRIVER=offscreen works without a display)";
    return std::nullopt;
  }
  if (c.campaign > 0 && (!c.level.empty() || !c.layout.empty() || !c.scene.empty() || !c.replay.empty() ||
                         !c.record.empty())) {
    error = "--campaign starts at the title: it cannot be used with --level, --layout, --scene, --replay or --record";
    return std::nullopt;
  }
  return c;
}

// The text is a plain literal: the size limits and defaults in it are not taken from the constants
// in the header and must be changed along with them. It may hold quotes and brackets, but a
// closing bracket directly followed by a quote would end the literal.
std::string CommandLine::HelpText() {
  return R"(Usage: vestral-block [options]

  --help               show this text and exit
  --version            print the version and exit
  --headless           no window and no sound: a fixed 1/120 s frame step, deterministic;
                       the last line printed sums up the scene's state
  --frames N           quit after N frames (runs with a fixed frame step)
  --screenshot FILE    save the last frame as PNG (default 120 frames without --frames)
  --data-dir DIR       keep the saved game, preferences and log in DIR
  --data-root DIR      read the game's own data (levels, catalogue) from DIR; default: the
                       "data" folder beside the program, then share/vestral-block
  --scene NAME         start in this scene
  --seed N             seed of the game's random numbers
  --renderer NAME      one of SDL's render drivers (software, opengl, ...); default: SDL picks
  --fullscreen         start fullscreen (F11 or Alt+Enter toggles)
  --windowed           start in a window
  --size WxH           window size (headless: screen size), default 1280x720, at most 7680x4320
  --level NAME         play this level (starts in the "Playfield" scene)
  --layout FILE        play this layout text file as the level (its bytes as they are)
  --autoplay           the built-in bot plays the level; headless, the program prints one
                       result line and exits 0 only when the level was completed
  --campaign N         start at the title and let the bot go through the real screens:
                       title, map, the first level in reach not yet completed (unlocked
                       for blocks when it must be), play, tally, map; N levels in a row,
                       one result line each; exits 0 only when all N were completed and saved
  --check-content      check the game's content (108 levels, the levels and the boss of
                       every body, reachability on the map, layout files and their CRLF
                       line ends, every rack built without a warning), print each fault,
                       exit 0 only when there is none
  --catalogue FILE     with --check-content: check this level catalogue file instead
  --input FILE         scripted input: lines "<frame> key <name> down|up",
                       "<frame> touch <finger> <x> <y> down|move|up", "<frame> tilt <x> <y>"
  --record FILE        write this play's input to FILE as a replay (with its level, seed
                       and size), also when the bot plays
  --replay FILE        play a recorded FILE again: same level, seed and input, same result;
                       headless, recorded and replayed plays print the result line too

Exit status: 0 when all went well, 2 for a bad command line, 1 when the game cannot start.
)";
}
