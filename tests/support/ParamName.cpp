/*
 * Turns free text into a piece of a test name in one pass, looking at the neighbours of a minus
 * sign or a point to tell what it means: "-2.5 px" becomes "Minus2p5_px".
 */
#include "support/ParamName.h"

#include <cctype>

namespace testing_support {

std::string NameFragment(std::string_view text) {
  std::string name;
  const auto isDigit = [&text](std::size_t i) {
    // Indexes past the end count as no digit, so a point at the end of the text is not read as a
    // decimal point.
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      name += c;
    } else if (c == '-' && (i == 0 || text[i - 1] == ' ') && i + 1 < text.size() &&
               std::isalnum(static_cast<unsigned char>(text[i + 1])) != 0) {
      name += "Minus";
    } else if (c == '.' && i > 0 && isDigit(i - 1) && isDigit(i + 1)) {
      name += 'p';
    } else if (!name.empty() && name.back() != '_') {
      // Skipped at the start and after another "_", so a run of symbols gives a single one and
      // none leads the name.
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  // A test name may not be empty, so text without a usable character gets a word of its own.
  return name.empty() ? "Empty" : name;
}

}  // namespace testing_support
