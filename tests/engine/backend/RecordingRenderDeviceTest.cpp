#include "engine/backend/headless/RecordingRenderDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

TextRunDraw TextRun(std::string_view text, float x) {
  TextRunDraw run;
  run.text = text;
  run.baselineLeft = {x, 0};
  return run;
}

// Runs lend their text only for the call: the recorder keeps its own characters.
TEST(RecordingRenderDevice, KeepsTextAfterTheCallersBufferIsGone) {
  RecordingRenderDevice device;
  device.BeginFrame(Color::Black());
  {
    auto first = std::make_unique<std::string>("a label longer than a small string");
    device.DrawText(TextRun(*first, 1));
    first->assign(first->size(), 'x');
    first.reset();
    const std::string shortText = "ok";
    device.DrawText(TextRun(shortText, 2));
    device.DrawText(TextRun("", 3));
  }
  device.EndFrame();
  ASSERT_EQ(device.Texts().size(), 3u);
  EXPECT_EQ(device.Texts()[0].text, "a label longer than a small string");
  EXPECT_EQ(device.Texts()[1].text, "ok");
  EXPECT_EQ(device.Texts()[2].text, "");
  EXPECT_FLOAT_EQ(device.Texts()[1].baselineLeft.x, 2);
  EXPECT_EQ(device.AllText(), "a label longer than a small stringok");
  EXPECT_EQ(device.FindText("small"), &device.Texts()[0]);
}

// The frame being drawn is not visible until it ends, and reusing the buffers does not
// disturb the frame that is shown.
TEST(RecordingRenderDevice, ShownFrameStaysIntactWhileTheNextIsDrawn) {
  RecordingRenderDevice device;
  device.BeginFrame(Color::Black());
  device.DrawText(TextRun("hi", 0));
  device.DrawText(TextRun("first frame text of some length", 0));
  device.EndFrame();

  device.BeginFrame(Color::Black());
  device.DrawText(TextRun("second frame text, also long enough", 0));
  EXPECT_EQ(device.AllText(), "hifirst frame text of some length");
  device.EndFrame();
  ASSERT_EQ(device.Texts().size(), 1u);
  EXPECT_EQ(device.Texts()[0].text, "second frame text, also long enough");
  EXPECT_EQ(device.FindText("first"), nullptr);

  device.BeginFrame(Color::Black());
  device.EndFrame();
  EXPECT_TRUE(device.Texts().empty());
  EXPECT_EQ(device.AllText(), "");
}

}  // namespace
}  // namespace engine
