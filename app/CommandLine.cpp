#include "CommandLine.h"

#include <charconv>

namespace {

std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
    const std::string& arg = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--check-data") {
      line.checkData = true;
    } else if (arg == "--frames") {
      if (!hasValue) {
        line.error = "--frames needs a count";
      } else if (auto count = ParseCount(arguments[++i])) {
        line.frames = *count;
      } else {
        line.error = "--frames needs a whole number of 0 or more, not \"" + arguments[i] + "\"";
      }
    } else if (arg == "--assets") {
      if (!hasValue) {
        line.error = "--assets needs a folder";
      } else {
        line.assets = arguments[++i];
      }
    } else {
      line.error = "unknown option \"" + arg + "\"";
    }
  }
  return line;
}

const char* CommandLine::Usage() {
  return "Usage: barrierduel [options]\n"
         "\n"
         "  --help            show this text\n"
         "  --headless        run without a window or sound (fixed 1/60 s frames)\n"
         "  --frames N        stop after N frames\n"
         "  --assets DIR      read the game's assets from DIR (default: ./assets)\n"
         "  --check-data      validate every tuning file and stage map, then exit\n";
}
