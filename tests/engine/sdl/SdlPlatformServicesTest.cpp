/*
 * Exercises the small SDL-backed services: refusing bad web addresses, raising the caller's quit
 * flag, and reporting the network state from the offline argument. Addresses come from a shared
 * table, and their outcome is read from the captured log.
 */
#include "engine/backend/sdl/SdlPlatformServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/ParamName.h"
#include "support/WebAddressCases.h"

namespace engine {
namespace {

// Only refusals are exercised: a web address would really open the system browser.
class SdlOpenUrlRefusal : public ::testing::TestWithParam<testing_support::WebAddressCase> {};

// Keeps the entries marked as not valid, since the valid ones would leave the test process.
std::vector<testing_support::WebAddressCase> Invalid() {
  std::vector<testing_support::WebAddressCase> invalid;
  for (const auto& c : testing_support::WebAddressCases()) {
    if (!c.valid) invalid.push_back(c);
  }
  return invalid;
}

TEST_P(SdlOpenUrlRefusal, NeverReachesTheShell) {
  bool quit = false;
  SdlPlatformServices services(quit, false);
  LogCapture log;
  services.OpenURL(GetParam().url);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "OpenURL refused: " + GetParam().url));
  // "OpenURL failed" would mean SDL_OpenURL was tried.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "OpenURL failed"));
  // Exactly one entry: the refusal is reported once and nothing else is logged along the way.
  EXPECT_EQ(log.Entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Addresses, SdlOpenUrlRefusal, ::testing::ValuesIn(Invalid()), testing_support::ByName());

// The service holds on to the caller's bool, so the flag must outlive it. Construction leaves the
// flag alone; Quit sets it.
TEST(SdlPlatformServices, QuitRaisesTheFlagAndIdentityIsFixed) {
  bool quit = false;
  SdlPlatformServices services(quit, false);
  EXPECT_EQ(services.Identifier(), "com.example.barrierduel");
  EXPECT_FALSE(quit);
  services.Quit();
  EXPECT_TRUE(quit);
}

TEST(SdlPlatformServices, ReachableUnlessOffline) {
  bool quit = false;
  EXPECT_EQ(SdlPlatformServices(quit, false).InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(SdlPlatformServices(quit, true).InternetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace engine
