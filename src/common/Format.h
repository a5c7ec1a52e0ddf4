#pragma once
// Text of the numbers the player sees, in the numbered-placeholder style the game's labels are
// written in: "{0}" and "{0:F1}". Fixed-point rounds half away from zero (2.5 -> "3",
// 0.125 with two decimals -> "0.13", -2.5 -> "-3") on the float's exact value; no digit
// grouping and "." as the decimal point whatever the locale. A value that rounds to zero is
// written without a sign ("0", not "-0").
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

class Format {
 public:
  // One argument of Apply: a float, an integer or a text.
  struct Arg {
    Arg(float number) : value(number) {}                           // NOLINT: implicit like a format argument
    Arg(int number) : value(static_cast<std::int64_t>(number)) {}  // NOLINT
    Arg(std::int64_t number) : value(number) {}                    // NOLINT
    Arg(std::string_view text) : value(std::string(text)) {}       // NOLINT
    Arg(const char* text) : value(std::string(text)) {}            // NOLINT
    Arg(std::string text) : value(std::move(text)) {}              // NOLINT
    std::variant<float, std::int64_t, std::string> value;
  };

  Format() = delete;

  // `value` with exactly `decimals` digits after the point (0 to 9).
  static std::string Fixed(float value, int decimals);
  // Plain decimal integer, "-" for negatives.
  static std::string Integer(std::int64_t value);
  // A float without a format: whole values without a point, others in the shortest text that
  // reads back as the same float.
  static std::string General(float value);

  // Replaces "{n}" and "{n:Fk}" by argument n; "{{" and "}}" are literal braces. A placeholder
  // naming a missing argument, or a malformed one, is kept as written.
  static std::string Apply(std::string_view pattern, std::initializer_list<Arg> args);
};
