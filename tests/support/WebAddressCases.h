/*
 * Holds sample addresses with the verdict expected for each, for tests to loop over. The accepted
 * rows have an http or https scheme in any mix of capitals, a host and, if there is a colon after
 * it, a numeric port. The refused rows each break a rule: another scheme, a missing host, an empty
 * or non-numeric port, a user name before the host, or a space, backslash or control character
 * somewhere in the text.
 */
#pragma once
// One table of web addresses for every place that checks them (WebAddress, Application::OpenURL,
// the desktop layer, the settings loader): they must all agree.
#include <string>
#include <vector>

namespace testing_support {

// One address and what a checker must say about it. A new rule needs a row here, and then each
// checker that runs the table has to follow it.
struct WebAddressCase {
  // Letters and digits only, so it can serve as a test name as it stands.
  const char* name;
  std::string url;
  bool valid;
  // Never true on a refused row: an address that is not valid is not secure either, whatever its
  // scheme.
  bool secure;  // valid and https
};

// The table is built on the first call and shared by all callers, so the reference and the names
// in it stay valid until the program ends.
inline const std::vector<WebAddressCase>& WebAddressCases() {
  static const std::vector<WebAddressCase> cases = {
      {"Https", "https://example.com/hc/privacy/", true, true},
      {"Http", "http://example.com/hc/toc/", true, false},
      {"SchemeInCapitals", "HTTPS://Example.com/", true, true},
      {"SchemeInMixedCase", "HtTp://example.com", true, false},
      {"QueryAndFragment", "https://play.google.com/store/apps/details?id=com.example.game#top", true, true},
      {"Port", "https://example.com:8443/x", true, true},
      {"BracketedAddress", "https://[::1]:443/", true, true},
      {"HostOnly", "https://a", true, true},
      {"Empty", "", false, false},
      {"File", "file:///etc/passwd", false, false},
      {"Javascript", "javascript:alert(1)", false, false},
      {"Intent", "intent://scan/#Intent;end", false, false},
      {"Market", "market://details?id=x", false, false},
      {"Ftp", "ftp://example.com", false, false},
      {"Mailto", "mailto:someone@example.com", false, false},
      {"SchemeLookAlike", "httpx://example.com", false, false},
      {"OneSlash", "https:/example.com", false, false},
      {"NothingAfterTheScheme", "https://", false, false},
      {"NoHost", "https:///etc/passwd", false, false},
      {"OnlyAPort", "https://:443/", false, false},
      {"EmptyPort", "https://example.com:/", false, false},
      {"PortWithLetters", "https://example.com:44a/", false, false},
      {"UserAndPassword", "https://user:pw@example.com/", false, false},
      {"UserOnly", "https://user@example.com/", false, false},
      {"UserHiddenBehindABackslash", "https://evil.example\\@example.com/", false, false},
      {"LeadingSpace", " https://example.com", false, false},
      {"SpaceInTheHost", "https://exa mple.com/", false, false},
      {"SpaceInThePath", "https://example.com/a b", false, false},
      {"LineFeed", "https://example.com/\n--help", false, false},
      {"CarriageReturn", "https://example.com/\r", false, false},
      {"Tab", "https://example.com/\tx", false, false},
      {"Escape", "https://example.com/\x1b[31m", false, false},
      {"Delete", "https://example.com/\x7f", false, false},
      {"ControlCharacterInUtf8", "https://example.com/\xc2\x85", false, false},
      {"OptionLookAlike", "--help", false, false},
  };
  return cases;
}

}  // namespace testing_support
