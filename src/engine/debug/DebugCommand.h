#pragma once
// A debug-panel action given on the command line: set a field (`--debug-set NAME=VALUE`) or
// press a button (`--debug-press NAME`), the entry named by its member name. Check() says
// why a command cannot run (unknown name, a field pressed or a button set, a value that does
// not parse for the field) so the caller can refuse it before anything runs; Run() does what
// the panel would, except that the range is not applied: like code, it saves what it is given.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DebugOption;

struct DebugCommand {
  enum class Action { Set, Press };

  Action action = Action::Press;
  std::string name;
  std::string value;  //!< Set only, as typed

  static DebugCommand Set(std::string name, std::string value);
  static DebugCommand Press(std::string name);
  // "NAME=VALUE" as given to --debug-set; nullopt when there is no "=" or no name.
  static std::optional<DebugCommand> ParseSet(std::string_view text);

  // As it was written on the command line: "--debug-set NAME=VALUE" or "--debug-press NAME".
  std::string Text() const;
  // Empty when the command can run on option (nullptr: there is no entry of that name).
  std::string Check(const DebugOption* option) const;
  // Runs the command on option; the Check() text when it cannot.
  std::string Run(const DebugOption* option) const;
};

// The value a field entry reads from text: a whole number for an int field, a finite number
// for a float field; nullopt when it does not parse (or the entry is a button).
std::optional<double> ParseDebugFieldValue(const DebugOption& option, std::string_view text);

}  // namespace engine
