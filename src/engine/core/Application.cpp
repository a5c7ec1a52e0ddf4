/*
 * Forwards static calls to whichever engine is current and keeps no state of its own, so answers
 * follow a change of engine. OpenURL checks the address before it looks the engine up.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WebAddress.h"

namespace engine {

bool Application::OpenURL(const std::string& url) {
  if (!WebAddress::IsValid(url)) {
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
  // The engine gets the request before the platform does.
  engine.RequestQuit();
  engine.Platform().Quit();
}

bool Application::IsQuitRequested() { return Engine::Current().IsQuitRequested(); }
bool Application::IsPaused() { return Engine::Current().IsApplicationPaused(); }

}  // namespace engine
