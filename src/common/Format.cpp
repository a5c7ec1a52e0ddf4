#include "common/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// A float has at most 149 fractional binary digits, so 150 decimals write it exactly.
constexpr int kExactDecimals = 150;

std::string NonFinite(float value) {
  if (std::isnan(value)) return "NaN";
  return value < 0.0f ? "-Infinity" : "Infinity";
}

// Adds one unit in the last place of a run of decimal digits (and the point between them).
void RoundUpDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    char& c = digits[i];
    if (c == '.') continue;
    if (c != '9') {
      ++c;
      return;
    }
    c = '0';
  }
  digits.insert(digits.begin(), '1');
}

bool AllZero(const std::string& digits) {
  for (char c : digits) {
    if (c != '0' && c != '.') return false;
  }
  return true;
}

}  // namespace

std::string Format::Fixed(float value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  const bool negative = std::signbit(value);
  // The exact expansion: a float widened to double keeps its value, and %f prints it exactly.
  char buffer[64 + kExactDecimals];
  std::snprintf(buffer, sizeof buffer, "%.*f", kExactDecimals, static_cast<double>(std::fabs(value)));
  std::string exact(buffer);
  const std::size_t point = exact.find('.');
  const std::size_t keep = point + (decimals > 0 ? static_cast<std::size_t>(decimals) + 1 : 0);
  // Half away from zero on the magnitude: the dropped part is at least half exactly when its
  // first digit is 5 or more.
  const bool roundUp = exact[point + static_cast<std::size_t>(decimals) + 1] >= '5';
  std::string digits = exact.substr(0, keep);
  if (roundUp) RoundUpDigits(digits);
  if (negative && !AllZero(digits)) digits.insert(digits.begin(), '-');
  return digits;
}

std::string Format::Integer(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string Format::General(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0.0f) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
  std::string text(buffer, result.ptr);
  // Large whole values come back in exponent form; write them out in full instead.
  if (text.find('e') != std::string::npos && std::fabs(value) >= 1.0f && std::trunc(value) == value) {
    return Fixed(value, 0);
  }
  return text;
}

std::string Format::Apply(std::string_view pattern, std::initializer_list<Arg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out.push_back('}');
      i += 2;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) {
      out.append(pattern.substr(i));
      break;
    }
    const std::string_view body = pattern.substr(i + 1, close - i - 1);
    const std::string_view original = pattern.substr(i, close - i + 1);
    i = close + 1;

    const std::size_t colon = body.find(':');
    const std::string_view indexText = body.substr(0, colon);
    std::size_t index = 0;
    const auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    if (indexText.empty() || parsed.ec != std::errc() || parsed.ptr != indexText.data() + indexText.size() ||
        index >= args.size()) {
      out.append(original);
      continue;
    }
    int decimals = -1;  // none: general form
    if (colon != std::string_view::npos) {
      const std::string_view format = body.substr(colon + 1);
      if (format.size() != 2 || (format[0] != 'F' && format[0] != 'f') || format[1] < '0' || format[1] > '9') {
        out.append(original);
        continue;
      }
      decimals = format[1] - '0';
    }
    const Arg& arg = *(args.begin() + index);
    if (const float* f = std::get_if<float>(&arg.value)) {
      out.append(decimals < 0 ? General(*f) : Fixed(*f, decimals));
    } else if (const std::int64_t* n = std::get_if<std::int64_t>(&arg.value)) {
      if (decimals <= 0) {
        out.append(Integer(*n));
      } else {
        out.append(Integer(*n)).push_back('.');
        out.append(static_cast<std::size_t>(decimals), '0');
      }
    } else {
      out.append(std::get<std::string>(arg.value));
    }
  }
  return out;
}
