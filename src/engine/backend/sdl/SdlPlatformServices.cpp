// Desktop platform services; web addresses re-checked before the shell.
#include "engine/backend/sdl/SdlPlatformServices.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/WebAddress.h"

namespace engine {

void SdlPlatformServices::OpenURL(const std::string& url) {
  // Re-checked here so a caller that bypasses Application still cannot hand the shell a
  // file path or a custom scheme.
  if (!WebAddress::IsValid(url)) {
    Log::Warning("OpenURL refused: " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("OpenURL failed: ") + SDL_GetError());
}

}  // namespace engine
