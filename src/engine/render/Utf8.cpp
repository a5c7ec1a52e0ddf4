/*
 * Decodes UTF-8 one code point per call, taking the sequence length from the lead byte.
 */
#include "engine/render/Utf8.h"

namespace engine {

std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto c = static_cast<unsigned char>(text[i]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  std::uint32_t cp = extra == 3 ? (c & 0x07u) : extra == 2 ? (c & 0x0Fu) : extra == 1 ? (c & 0x1Fu) : c;
  ++i;
  // A byte that is not a continuation is left for the next call: C3 41 yields 3, then 'A'.
  while (extra-- > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
    cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    ++i;
  }
  return cp;
}

}  // namespace engine
