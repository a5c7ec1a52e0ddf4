/*
 * Turns bytes into Base64 text and back. Encode writes four characters for every three bytes,
 * while Decode looks each character up in a table built at compile time from the same alphabet,
 * gathers four sextets and then emits up to three bytes.
 */
#include "data/Base64.h"

#include <array>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;
constexpr int kSkip = -2;
constexpr int kPad = -3;

// Invalid is the starting value of every entry, and the later steps overwrite it. The markers are
// negative so that they cannot be mistaken for a sextet, 0 to 63.
constexpr std::array<int, 256> MakeTable() {
  std::array<int, 256> table{};
  for (int& entry : table) entry = kInvalid;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  for (unsigned char space : {' ', '\t', '\r', '\n'}) table[space] = kSkip;
  table['='] = kPad;
  return table;
}
constexpr std::array<int, 256> kTable = MakeTable();
}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(group >> shift) & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int count = 0;    // sextets in the current group
  int padding = 0;  // "=" seen; only more padding or whitespace may follow
  for (char c : text) {
    // The cast keeps bytes above 127 from becoming a negative index.
    int value = kTable[static_cast<unsigned char>(c)];
    if (value == kSkip) continue;
    if (value == kInvalid) return std::nullopt;
    if (value == kPad) {
      // One sextet holds less than a byte, so "A===" is refused.
      if (count < 2) return std::nullopt;
      ++padding;
      ++count;
    } else {
      if (padding > 0) return std::nullopt;
      group = (group << 6) | static_cast<std::uint32_t>(value);
      ++count;
    }
    if (count == 4) {
      // Moves the sextets to where a full group has them: "TQ==" gives 19 * 64 + 16 = 1232,
      // shifted by 12 to 0x4D0000, whose top byte is the result.
      group <<= 6 * padding;
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      count = 0;
      if (padding > 0) padding = 3;  // the group that held padding must be the last
    }
  }
  // An incomplete last group is refused; empty text gives an empty vector.
  if (count != 0) return std::nullopt;
  return bytes;
}
