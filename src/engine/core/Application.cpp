#include "engine/core/Application.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}
}  // namespace

bool Application::IsWebAddress(const std::string& url) {
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  // Something must follow the scheme, and it must not be an empty host ("https:///etc").
  return url.size() > schemeLength && url[schemeLength] != '/';
}

bool Application::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("OpenURL refused a non-web address: " + url);
    return false;
  }
  Engine::Current().Platform().OpenURL(url);
  return true;
}

std::string Application::Identifier() { return Engine::Current().Platform().Identifier(); }

NetworkReachability Application::GetInternetReachability() {
  return Engine::Current().Platform().InternetReachability();
}

void Application::Quit() {
  Engine& engine = Engine::Current();
  engine.RequestQuit();
  engine.Platform().Quit();
}

bool Application::IsQuitRequested() { return Engine::Current().IsQuitRequested(); }
bool Application::IsPaused() { return Engine::Current().IsApplicationPaused(); }

}  // namespace engine
