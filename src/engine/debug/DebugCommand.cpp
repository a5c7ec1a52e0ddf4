/*
 * Turns debug settings and button presses into commands, checks them against a panel entry and
 * runs them. Errors travel as text, with an empty string for success. Run repeats Check itself, so
 * it can be called alone, and both read the value through ParseDebugFieldValue, so they agree on
 * what is a number.
 */
#include "engine/debug/DebugCommand.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/debug/DebugOption.h"

namespace engine {
namespace {

// from_chars stops at the first character it cannot use, so the end pointer must reach the end of
// the text: "12" parses, while "12a", " 12" and "+12" do not. A number too large for T fails
// through ec.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

DebugCommand DebugCommand::Set(std::string name, std::string value) {
  return DebugCommand{Action::Set, std::move(name), std::move(value)};
}

DebugCommand DebugCommand::Press(std::string name) { return DebugCommand{Action::Press, std::move(name), {}}; }

std::optional<DebugCommand> DebugCommand::ParseSet(std::string_view text) {
  // Splits at the first "=", so "a=b=c" sets a to "b=c". "a=" is accepted here with an empty
  // value, which Check then refuses.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  return Set(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
}

std::string DebugCommand::Text() const {
  return action == Action::Set ? "--debug-set " + name + "=" + value : "--debug-press " + name;
}

std::string DebugCommand::Check(const DebugOption* option) const {
  if (option == nullptr) return Text() + ": there is no debug option named \"" + name + "\"";
  if (action == Action::Press) {
    if (option->IsField()) return Text() + ": " + name + " is a field; use --debug-set " + name + "=VALUE";
    return {};
  }
  if (!option->IsField()) return Text() + ": " + name + " is a button; use --debug-press " + name;
  if (!ParseDebugFieldValue(*option, value)) {
    const char* wanted = option->kind == DebugOptionKind::IntField ? "a whole number" : "a number";
    return Text() + ": " + name + " needs " + wanted + ", not \"" + value + "\"";
  }
  return {};
}

std::string DebugCommand::Run(const DebugOption* option) const {
  std::string error = Check(option);
  if (!error.empty()) return error;
  if (action == Action::Press) {
    // An entry without a callback does nothing and still reports success.
    if (option->press) option->press();
  } else if (option->set) {
    // The optional holds a value here because Check has already parsed the same text.
    option->set(*ParseDebugFieldValue(*option, value));
  }
  return {};
}

std::optional<double> ParseDebugFieldValue(const DebugOption& option, std::string_view text) {
  switch (option.kind) {
    case DebugOptionKind::IntField:
      if (auto whole = ParseWhole<int>(text)) return static_cast<double>(*whole);
      return std::nullopt;
    case DebugOptionKind::FloatField:
      // from_chars also reads "inf" and "nan", which the finite test turns away.
      if (auto number = ParseWhole<float>(text); number && std::isfinite(*number)) return static_cast<double>(*number);
      return std::nullopt;
    case DebugOptionKind::Button:
      break;
  }
  return std::nullopt;
}

}  // namespace engine
