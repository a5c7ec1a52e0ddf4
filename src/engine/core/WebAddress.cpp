#include "engine/core/WebAddress.h"

#include <cctype>

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Space, the C0 controls and DEL, and the C1 controls in their UTF-8 form (C2 80 to C2 9F).
bool HasSpaceOrControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20 || c == 0x7f) return true;
    if (c == 0xc2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9f) return true;
    }
  }
  return false;
}

bool IsPort(std::string_view text) {
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// host[:port] or [v6]:port, with no user part: "user:pw@" would make the host something else.
bool IsAuthority(std::string_view authority) {
  // A backslash counts as a slash for browsers and would end the host where we do not look.
  if (authority.find_first_of("@\\") != std::string_view::npos) return false;
  std::string_view host = authority;
  std::string_view rest;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    rest = authority.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
  } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    rest = authority.substr(colon);
  }
  if (!rest.empty() && !IsPort(rest.substr(1))) return false;
  return !host.empty();
}

bool IsValidWith(std::string_view url, std::string_view scheme) {
  if (!StartsWithNoCase(url, scheme) || HasSpaceOrControl(url)) return false;
  const std::string_view afterScheme = url.substr(scheme.size());
  return IsAuthority(afterScheme.substr(0, afterScheme.find_first_of("/?#")));
}

}  // namespace

bool WebAddress::IsValid(std::string_view url) { return IsValidWith(url, "https://") || IsValidWith(url, "http://"); }

bool WebAddress::IsSecure(std::string_view url) { return IsValidWith(url, "https://"); }

}  // namespace engine
