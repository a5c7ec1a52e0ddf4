/*
 * Turns the argument list into a CommandLine in two passes. The first reads the options from left
 * to right, with small helpers that fetch and convert an option's value, and stops at the first
 * error. The second runs only when that went well and refuses combinations that make no sense
 * together, whatever order they were given in. The error text is the only sign of failure, so
 * fields read before an error keep their values and a caller has to look at error first.
 */
#include "CommandLine.h"

#include <charconv>
#include <limits>
#include <utility>

#include "DebugTools.h"

namespace {

// Gives a number only when the whole text is one, fits T and is at least minimum.
template <class T>
std::optional<T> ParseNumber(const std::string& text, T minimum) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so comparing end with the end of the
  // text is what rejects "12x". Empty text and values too large for T come back through ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < minimum) return std::nullopt;
  return value;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  // The value of an option that takes one; nullptr (with the error set) when it is missing.
  std::size_t i = 0;
  // Moves i onto the value, so the loop's own increment then steps past it. The next argument is
  // taken as it stands, even when it starts with dashes.
  auto value = [&](const char* what) -> const std::string* {
    if (i + 1 >= arguments.size()) {
      line.error = arguments[i] + " needs " + what;
      return nullptr;
    }
    return &arguments[++i];
  };
  // Leaves target untouched when the value is missing or not acceptable, and sets the error
  // instead.
  auto count = [&](std::optional<int>& target, int minimum, const char* what) {
    // Bound before value moves i, so the message below names the option and not its value.
    const std::string& option = arguments[i];
    if (const std::string* text = value(what)) {
      if (auto number = ParseNumber<int>(*text, minimum)) {
        target = *number;
      } else {
        line.error = option + " needs a whole number of " + std::to_string(minimum) + " or more, not \"" + *text + "\"";
      }
    }
  };

  // Testing the error here makes the first fault the one reported, as nothing after it is read.
  for (; i < arguments.size() && line.error.empty(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--check-data") {
      line.checkData = true;
    } else if (arg == "--autoplay") {
      line.autoplay = true;
    } else if (arg == "--showcase") {
      line.showcase = true;
    } else if (arg == "--ad-test") {
      line.adTest = true;
    } else if (arg == "--offline") {
      line.offline = true;
    } else if (arg == "--debug") {
      line.debugPanel = true;
    } else if (arg == "--fps") {
      line.fps = true;
    } else if (arg == "--debug-set") {
      if (const std::string* text = value("NAME=VALUE")) {
        if (auto command = engine::DebugCommand::ParseSet(*text)) {
          line.debugCommands.push_back(std::move(*command));
        } else {
          line.error = "--debug-set needs NAME=VALUE, not \"" + *text + "\"";
        }
      }
    } else if (arg == "--debug-press") {
      // The name is taken unchecked here; DebugTools::Check at the end decides whether it exists.
      if (const std::string* text = value("a NAME")) line.debugCommands.push_back(engine::DebugCommand::Press(*text));
    } else if (arg == "--frames") {
      count(line.frames, 0, "a count");
    } else if (arg == "--matches") {
      count(line.matches, 1, "a count");
    } else if (arg == "--autoplay-handicap") {
      // The field is a plain int while count fills an optional, so the level passes through a
      // local one and the default of 0 stays when reading fails.
      std::optional<int> level;
      count(level, 0, "a level");
      if (level) line.autoplayHandicap = *level;
    } else if (arg == "--stage") {
      count(line.stage, 1, "a stage number");
    } else if (arg == "--seed") {
      if (const std::string* text = value("a number")) {
        // Parsed apart from the other numbers because count reads an int, and a seed may use the
        // full unsigned range up to 4294967295.
        if (auto number = ParseNumber<std::uint32_t>(*text, 0)) {
          line.seed = *number;
        } else {
          line.error = "--seed needs a whole number from 0 to " +
                       std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", not \"" + *text + "\"";
        }
      }
    } else if (arg == "--prefs") {
      if (const std::string* text = value("a file")) line.prefs = *text;
    } else if (arg == "--assets") {
      if (const std::string* text = value("a folder")) line.assets = *text;
    } else {
      line.error = "unknown option \"" + arg + "\"";
    }
  }
  // Needed before the checks below: the last branch assigns error whatever it held, and would wipe
  // a message from the loop.
  if (!line.error.empty()) return line;

  // Only the first matching rule is reported. Since --matches without --autoplay stops here, the
  // later branches can rely on the two coming together.
  if (line.matches && !(line.headless && line.autoplay)) {
    line.error = "--matches needs --headless and --autoplay";
  } else if (line.autoplayHandicap > 0 && !line.autoplay) {
    line.error = "--autoplay-handicap needs --autoplay";
  } else if (line.showcase &&
             (line.autoplay || line.matches || line.stage || !line.debugCommands.empty() || line.adTest)) {
    // A handicap is not listed because it cannot get this far alone: the branch above demands
    // --autoplay, which this one refuses.
    line.error = "--showcase shows the engine showcase only; it takes no match, ad or debug options";
  } else if (line.adTest && (line.autoplay || line.matches || line.stage)) {
    line.error = "--ad-test opens the ad test screen; it takes no match options";
  } else {
    // Check returns an empty text when every command can run, so error stays empty on success,
    // also when there are no commands.
    line.error = DebugTools::Check(line.debugCommands);
  }
  return line;
}

// One string literal joined from its lines, so the pointer stays valid for the whole run. The
// figures are typed by hand: 0.1 s is AimHandicap::kReaimFrames (6) at 60 frames a second and 15 %
// is kAimError, so a change to either constant has to be repeated here.
const char* CommandLine::Usage() {
  return "Usage: barrierduel [options]\n"
         "\n"
         "  --help            show this text\n"
         "  --headless        run without a window or sound (fixed 1/60 s frames)\n"
         "  --autoplay        let the built-in player play: it buys level-ups, taps the buttons\n"
         "                    and drags the paddle\n"
         "  --autoplay-handicap N\n"
         "                    a weaker built-in player: it re-aims every N x 0.1 s and misses\n"
         "                    by up to N x 15 % of the paddle's width (default 0: none)\n"
         "  --matches N       with --headless --autoplay: play N matches, print one JSON line\n"
         "                    per match once its coins are banked and spent on the title, then exit\n"
         "  --seed S          seed the random source (headless default: 0)\n"
         "  --stage K         save stage K as the current stage before the first match\n"
         "  --prefs PATH      keep the saved progress in the SQLite file PATH (headless default:\n"
         "                    in memory only; window default: the user's data folder)\n"
         "  --frames N        stop after N frames\n"
         "  --assets DIR      read the game's assets from DIR (default: ./assets)\n"
         "  --check-data      validate every tuning file and stage map, then exit\n"
         "  --showcase        show the engine showcase scene instead of the game\n"
         "  --ad-test         start through boot and setup into the ad test screen instead of the\n"
         "                    title (also with --headless)\n"
         "  --offline         report no internet connection: ads fail to load and the no-ad\n"
         "                    dialogs show\n"
         "  --debug           open the debug panel from the start (F1 or ` toggles it, and so\n"
         "                    does a one-second press in the window's top-left corner)\n"
         "  --fps             show the frame-rate counter in the top-left corner\n"
         "  --debug-set NAME=VALUE\n"
         "                    set the debug panel's field NAME (e.g. SelectStageAndLevel=12)\n"
         "                    once the first scene has loaded; repeatable, applied in order\n"
         "  --debug-press NAME\n"
         "                    press the debug panel's button NAME (e.g. AllDelete), in order\n"
         "                    with the --debug-set options\n";
}
