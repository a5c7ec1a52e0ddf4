/*
 * Checks how the orthographic size, which is half the visible height in world units, is chosen
 * from a reference area and the screen's shape. The pure calculation is tested first against a
 * table, then the component that applies it to a real camera: on creation, on Configure, and on
 * later frames when it is set to keep updating. MakeCamera builds camera and updater together, and
 * the headless platform supplies the screen size.
 */
#include "ui/CameraSizeUpdater.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {

using BaseType = CameraSizeUpdater::BaseType;

// A screen and the size expected for each base type. Height gives 960 / 2 / 100 = 4.8 on any
// screen. Width gives 540 / 2 / 100 = 2.7 times height over width: for 1080 x 2340 that is 2.7 *
// 2.1667 = 5.85, for 1536 x 2048 it is 2.7 * 1.3333 = 3.6. Both takes the larger of the two, so
// neither side of the reference area is cut off.
struct SizeCase {
  int width;
  int height;
  float heightSize;
  float widthSize;
  float bothSize;
};

// The reference 540 x 960 at 100 pixels per unit, on three screen shapes.
const SizeCase kCases[] = {
    {1080, 1920, 4.8f, 4.8f, 4.8f},
    {1080, 2340, 4.8f, 5.85f, 5.85f},
    {1536, 2048, 4.8f, 3.6f, 4.8f},
    {540, 960, 4.8f, 4.8f, 4.8f},
};

class CameraSizeUpdaterTest : public ::testing::Test {
 protected:
  // The camera is added before the updater, which looks for one on its own object. _camera is
  // overwritten on each call, so a test that needs a second camera destroys the first beforehand.
  CameraSizeUpdater& MakeCamera(BaseType baseType, bool isAlwaysUpdate) {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    _camera = &object->AddComponent<engine::Camera>();
    auto& updater = object->AddComponent<CameraSizeUpdater>();
    CameraSizeUpdater::Setup setup;
    setup.baseType = baseType;
    setup.isAlwaysUpdate = isAlwaysUpdate;
    updater.Configure(setup);
    return updater;
  }

  engine::HeadlessPlatform _platform;
  engine::Camera* _camera = nullptr;
};

TEST_F(CameraSizeUpdaterTest, SizesFollowTheScreenAspectForEachBaseType) {
  for (const SizeCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // Height over width, the inverse of the usual aspect ratio; a portrait screen gives more than
    // 1.
    const float aspect = static_cast<float>(c.height) / static_cast<float>(c.width);
    EXPECT_NEAR(CameraSizeUpdater::OrthographicSizeFor(BaseType::Height, 540.0f, 960.0f, 100.0f, aspect), c.heightSize,
                1e-4f);
    EXPECT_NEAR(CameraSizeUpdater::OrthographicSizeFor(BaseType::Width, 540.0f, 960.0f, 100.0f, aspect), c.widthSize,
                1e-4f);
    EXPECT_NEAR(CameraSizeUpdater::OrthographicSizeFor(BaseType::Both, 540.0f, 960.0f, 100.0f, aspect), c.bothSize,
                1e-4f);
  }
}

TEST_F(CameraSizeUpdaterTest, TheComponentSizesItsCameraWhenCreated) {
  const BaseType types[] = {BaseType::Height, BaseType::Width, BaseType::Both};
  for (const SizeCase& c : kCases) {
    _platform.SetScreenSize(c.width, c.height);
    // In the same order as types, since i indexes both.
    const float expected[] = {c.heightSize, c.widthSize, c.bothSize};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " type " << i);
      MakeCamera(types[i], false);
      EXPECT_NEAR(_camera->OrthographicSize(), expected[i], 1e-4f);
      engine::Destroy(_camera->GetGameObject());
      // Run so that the destroyed camera is gone before the next one is made.
      _platform.RunFrame();
    }
  }
}

TEST_F(CameraSizeUpdaterTest, TheCameraOnTheSameObjectIsFoundWithoutASetting) {
  _platform.SetScreenSize(1080, 2340);
  engine::GameObject* object = engine::GameObject::Create("Main Camera");
  auto& camera = object->AddComponent<engine::Camera>();
  // No Configure call and no tag here: the size must come from the defaults and the camera from
  // the object itself.
  object->AddComponent<CameraSizeUpdater>();
  EXPECT_NEAR(camera.OrthographicSize(), 5.85f, 1e-4f) << "defaults: Both, 540 x 960, 100 pixels per unit";
}

TEST_F(CameraSizeUpdaterTest, AResizedScreenResizesTheCameraOnlyWithAlwaysUpdate) {
  MakeCamera(BaseType::Both, false);
  _platform.RunFrame();
  _platform.SetScreenSize(1080, 2340);
  _platform.RunFrames(2);
  // The new screen would need 5.85, so 4.8 shows that the change was not followed.
  EXPECT_NEAR(_camera->OrthographicSize(), 4.8f, 1e-4f) << "set once, on creation";
  engine::Destroy(_camera->GetGameObject());
  _platform.RunFrame();

  // Back to the reference shape, so that the second half starts from 4.8 and the change to 5.85 is
  // the updater's doing.
  _platform.SetScreenSize(540, 960);
  MakeCamera(BaseType::Both, true);
  _platform.RunFrame();
  _platform.SetScreenSize(1080, 2340);
  _platform.RunFrame();
  EXPECT_NEAR(_camera->OrthographicSize(), 5.85f, 1e-4f);
  _platform.SetScreenSize(2048, 1536);  // a window dragged wider than tall
  _platform.RunFrame();
  // The width alone would need just 2.7 * 0.75 = 2.025, so the height decides.
  EXPECT_NEAR(_camera->OrthographicSize(), 4.8f, 1e-4f);
}

TEST_F(CameraSizeUpdaterTest, WithAlwaysUpdateTheWholeReferenceAreaStaysVisible) {
  MakeCamera(BaseType::Both, true);
  // Tall, wide and square shapes, so that each side gets its turn as the limit. 1080 x 2400 gives
  // size 6 and a view of 5.4 x 12; 1600 x 900 stays at 4.8 and shows about 17.07 x 9.6.
  const int sizes[][2] = {{540, 960}, {1080, 2400}, {1600, 900}, {720, 720}, {333, 1000}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
    _platform.SetScreenSize(size[0], size[1]);
    _platform.RunFrame();
    const engine::Bounds view = _camera->ViewBounds();
    // The reference area in world units: 540 / 100 by 960 / 100.
    EXPECT_GE(view.Size().x, 5.4f - 1e-3f);
    EXPECT_GE(view.Size().y, 9.6f - 1e-3f);
    const bool fitsWidth = view.Size().x < 5.4f + 1e-3f;
    const bool fitsHeight = view.Size().y < 9.6f + 1e-3f;
    // One side has to match the reference exactly; if both had room to spare, the camera would be
    // zoomed out too far.
    EXPECT_TRUE(fitsWidth || fitsHeight) << "no more room than the screen's shape needs";
  }
}

TEST_F(CameraSizeUpdaterTest, EditingTheSettingsAppliesThemOnAnUnchangedScreen) {
  _platform.SetScreenSize(1080, 2340);
  CameraSizeUpdater& updater = MakeCamera(BaseType::Both, false);
  ASSERT_NEAR(_camera->OrthographicSize(), 5.85f, 1e-4f);
  CameraSizeUpdater::Setup setup;
  setup.baseType = BaseType::Height;
  // No frame runs before the check, so the new size has to come from Configure itself.
  updater.Configure(setup);
  EXPECT_NEAR(_camera->OrthographicSize(), 4.8f, 1e-4f);
  setup.pixelPerUnit = 200.0f;
  updater.Configure(setup);
  // Twice the pixels per unit halves the size: 960 / 2 / 200 = 2.4.
  EXPECT_NEAR(_camera->OrthographicSize(), 2.4f, 1e-4f);
}

TEST_F(CameraSizeUpdaterTest, AnEmptyScreenLeavesTheCameraAsItWas) {
  MakeCamera(BaseType::Both, true);
  // A screen of 0 x 0 has no shape to divide by, so the last good size has to stay.
  _platform.SetScreenSize(0, 0);
  _platform.RunFrame();
  EXPECT_NEAR(_camera->OrthographicSize(), 4.8f, 1e-4f);
  _platform.SetScreenSize(1080, 2340);
  _platform.RunFrame();
  // The empty screen must not stick: the next real size is picked up as usual.
  EXPECT_NEAR(_camera->OrthographicSize(), 5.85f, 1e-4f);
}

}  // namespace
