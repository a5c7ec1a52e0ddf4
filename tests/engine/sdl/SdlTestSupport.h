#pragma once
// Shared by the SDL backend tests: every test runs on SDL's dummy video and audio drivers so
// it needs neither a display nor a sound card, and a tiny scene to give frames something to
// draw.
#include <SDL.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace sdl_test {

// Must run before SDL starts; overrides whatever the CI machine's environment says.
inline void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A camera, a disc and a label: enough to exercise shapes, text and the frame loop.
inline void BuildTinyScene() {
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>().SetBackgroundColor(engine::Color::Hex(0x102030));
  engine::GameObject::Create("Ball")->AddComponent<engine::SpriteRenderer>(
      engine::Sprite::Circle(), engine::Vector2{1.0f, 1.0f}, engine::Color::Hex(0xFF3300));
  engine::GameObject::Create("Label")->AddComponent<engine::TextMesh>("STAGE 3");
}

}  // namespace sdl_test
