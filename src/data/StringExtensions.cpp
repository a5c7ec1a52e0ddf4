/*
 * Parses short text literals in steps: outer parentheses are trimmed, the rest is split at commas
 * as views into the caller's text, and each part is parsed strictly as a float. The views are used
 * only while that text is alive; results that are returned own their data.
 */
#include "data/StringExtensions.h"

#include <charconv>

#include "engine/core/Log.h"

namespace {

std::string_view TrimParentheses(std::string_view text) {
  while (!text.empty() && (text.front() == '(' || text.front() == ')')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '(' || text.back() == ')')) text.remove_suffix(1);
  return text;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::vector<std::string_view> SplitComma(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, comma - start));
    // After a trailing comma start equals the text's length, where substr is still valid and gives
    // an empty part: "a," becomes "a" and "".
    start = comma + 1;
  }
}

}  // namespace

float StringExtensions::ParseFloat(std::string_view text) {
  std::string_view trimmed = text;
  while (!trimmed.empty() && IsSpace(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && IsSpace(trimmed.back())) trimmed.remove_suffix(1);
  std::string_view number = trimmed;
  // std::from_chars accepts a leading minus but no plus, so the plus is dropped first.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  float value = 0.0f;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // The end pointer must reach the end of the text, or "1.5x" would pass as 1.5. A value outside
  // the float range sets ec and is refused too.
  if (number.empty() || result.ec != std::errc() || result.ptr != number.data() + number.size()) {
    throw std::invalid_argument("\"" + std::string(text) + "\" is not a number");
  }
  return value;
}

engine::Vector2 StringExtensions::ToVector2(std::string_view self) {
  // "(1, 2)" becomes "1" and " 2"; ParseFloat then drops the space.
  const auto parts = SplitComma(TrimParentheses(self));
  if (parts.size() != 2) {
    engine::Log::Error("conversion failed");
    return engine::Vector2::Zero();
  }
  return {ParseFloat(parts[0]), ParseFloat(parts[1])};
}

engine::Vector3 StringExtensions::ToVector3(std::string_view self) {
  const auto parts = SplitComma(TrimParentheses(self));
  if (parts.size() != 3) {
    engine::Log::Error("conversion failed");
    return engine::Vector3::Zero();
  }
  return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

std::vector<std::string> StringExtensions::ToSplitCommaValues(std::string_view self) {
  std::vector<std::string> values;
  for (std::string_view part : SplitComma(self)) values.emplace_back(part);
  return values;
}

bool StringExtensions::IsPlainFileName(std::string_view name) {
  // Two dots are refused anywhere in the name, so "a..b" fails as well.
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}
