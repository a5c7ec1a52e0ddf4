#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) for storing bytes as preference text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
 public:
  Base64() = delete;
  static std::string Encode(std::span<const std::uint8_t> bytes);
  // Whitespace is skipped; anything else outside the alphabet, or bad padding, gives nullopt.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};
