#include "engine/backend/sdl/SdlPlatformServices.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/ParamName.h"

namespace engine {
namespace {

// Only refusals are exercised: a web address would really open the system browser.
class SdlOpenUrlRefusal : public ::testing::TestWithParam<std::string> {};

TEST_P(SdlOpenUrlRefusal, NeverReachesTheShell) {
  bool quit = false;
  SdlPlatformServices services(quit, false);
  LogCapture log;
  services.OpenURL(GetParam());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "OpenURL refused: " + GetParam()));
  // "OpenURL failed" would mean SDL_OpenURL was tried.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "OpenURL failed"));
  EXPECT_EQ(log.Entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Addresses, SdlOpenUrlRefusal,
                         ::testing::Values("file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/",
                                           "mailto:someone@example.com", "", " https://example.com", "httpx://a",
                                           "--help"),
                         [](const auto& testCase) { return testing_support::CaseName(testCase.param); });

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
