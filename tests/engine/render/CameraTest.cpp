/*
 * Checks an orthographic camera's arithmetic between pixels and world units, and the search for
 * the main camera. The orthographic size is half the visible height, so screen height divided by
 * twice the size gives the scale for both axes, and the width follows from the aspect. Each test
 * creates its own engine first, since the cameras take the screen size from it.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/ParamName.h"

namespace engine {
namespace {

struct ConversionCase {
  int width, height;
  float size;
  Vector3 cameraPosition;
  // Its x and y are pixels from the lower left corner; z is the distance in front of the camera,
  // so 10 from a camera at -10 lands on world z 0.
  Vector3 screen;
  Vector3 world;
};

class CameraConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CameraConversion, ScreenAndWorldMapBothWays) {
  const auto& c = GetParam();
  Engine engine;
  engine.SetScreenSize(c.width, c.height);
  auto* go = GameObject::Create("Main Camera");
  go->GetTransform()->SetPosition(c.cameraPosition);
  auto& camera = go->AddComponent<Camera>();
  camera.SetOrthographicSize(c.size);
  const Vector3 world = camera.ScreenToWorldPoint(c.screen);
  EXPECT_NEAR(world.x, c.world.x, 1e-4f);
  EXPECT_NEAR(world.y, c.world.y, 1e-4f);
  EXPECT_NEAR(world.z, c.world.z, 1e-4f);
  // Starts from the expected world point and not from the computed one, so errors in the two
  // directions cannot cancel out.
  const Vector3 back = camera.WorldToScreenPoint(c.world);
  EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
  EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
}

// For the taller screen, 2340 / 11.7 gives 200 pixels per unit, so the right edge is 540 / 200 =
// 2.7 from the centre. In the last case 100 pixels right of the centre is one unit, added to the
// camera's x of 1; depth 0 keeps the camera's own z.
INSTANTIATE_TEST_SUITE_P(Cases, CameraConversion,
                         ::testing::Values(
                             // Reference screen, 100 pixels per unit: centre, corners.
                             ConversionCase{540, 960, 4.8f, {0, 0, -10}, {270, 480, 10}, {0, 0, 0}},
                             ConversionCase{540, 960, 4.8f, {0, 0, -10}, {0, 0, 10}, {-2.7f, -4.8f, 0}},
                             ConversionCase{540, 960, 4.8f, {0, 0, -10}, {540, 960, 10}, {2.7f, 4.8f, 0}},
                             // A taller phone with the size that keeps the reference width.
                             ConversionCase{1080, 2340, 5.85f, {0, 0, -10}, {1080, 1170, 10}, {2.7f, 0, 0}},
                             // The camera's own position offsets the world.
                             ConversionCase{540, 960, 4.8f, {1, -2, -10}, {370, 480, 0}, {2, -2, -10}}),
                         [](const auto& testCase) {
                           // Test names must be unique within a suite, so the name combines the
                           // screen size, the point and the camera position.
                           const ConversionCase& c = testCase.param;
                           return testing_support::CaseName(c.width, "x", c.height, "Pixel", c.screen.x, c.screen.y,
                                                            "Camera", c.cameraPosition.x, c.cameraPosition.y);
                         });

TEST(Camera, AspectFollowsScreen) {
  Engine engine;
  engine.SetScreenSize(1536, 2048);
  auto& camera = GameObject::Create("cam")->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(camera.Aspect(), 0.75f);
  camera.SetOrthographicSize(4.8f);
  // Half the width is the size times the aspect: 4.8 * 0.75 = 3.6.
  EXPECT_FLOAT_EQ(camera.ViewBounds().extents.x, 3.6f);
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 2048.0f / 9.6f);
}

TEST(Camera, MainIsFirstActiveEnabledCameraTaggedMainCamera) {
  Engine engine;
  EXPECT_EQ(Camera::Main(), nullptr);
  auto* untagged = GameObject::Create("untagged");
  untagged->AddComponent<Camera>();
  // An enabled camera is not enough; without the tag it is passed over.
  EXPECT_EQ(Camera::Main(), nullptr);

  auto* first = GameObject::Create("first");
  first->SetTag("MainCamera");
  auto& firstCamera = first->AddComponent<Camera>();
  auto* second = GameObject::Create("second");
  second->SetTag("MainCamera");
  auto& secondCamera = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &firstCamera);

  // Switching off the whole object or just the camera component both take a camera out of the
  // search, and the next match takes over.
  first->SetActive(false);
  EXPECT_EQ(Camera::Main(), &secondCamera);
  secondCamera.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  first->SetActive(true);
  // The first camera is found again once active, without being added anew.
  EXPECT_EQ(Camera::Main(), &firstCamera);
}

TEST(Camera, DestroyedCameraIsForgotten) {
  Engine engine;
  auto* go = GameObject::Create("cam");
  go->SetTag("MainCamera");
  go->AddComponent<Camera>();
  ASSERT_NE(Camera::Main(), nullptr);
  Destroy(go);
  // The search is checked after a frame has run, so the test does not demand that the camera
  // vanish within the Destroy call itself.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
