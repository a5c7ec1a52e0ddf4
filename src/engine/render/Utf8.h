#pragma once
// UTF-8 decoding for the text paths (layout metrics, glyph fallback in the backends). Lenient
// by design: a malformed or truncated sequence never stops a walk, it yields what was read and
// the next call starts after it, so every call advances by at least one byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// The code point starting at text[i]; advances i past it. Requires i < text.size().
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace engine
