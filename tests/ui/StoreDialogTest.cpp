/*
 * Checks how a store page address is put together, then opens the store dialog through the HUD's
 * view controller, taps its buttons and reads back what happened. Each dialog test shows a dialog,
 * runs a frame so that its buttons are wired, and only then taps. The outcome is read from the
 * platform's list of opened addresses and from the active flag of the dialog's object.
 */
#include "ui/StoreDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "HudTestScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "ui/InGameUIViewController.h"
#include "ui/NonAdvertisingDialog.h"

namespace {

using hud_test::HudFixture;

TEST(StoreDialogUrlTest, PackageIdIsTheEncodedValueOfTheIdKey) {
  EXPECT_EQ(StoreDialog::StorePageUrl("https://play.google.com/store/apps/details", "com.example.barrierduel"),
            "https://play.google.com/store/apps/details?id=com.example.barrierduel");
  // Characters with a meaning in a query are percent-encoded, so & or # inside the id cannot end
  // the value early; a space becomes %20 and not +.
  EXPECT_EQ(StoreDialog::StorePageUrl("https://play.google.com/store/apps/details", "a b&c=d#e/f"),
            "https://play.google.com/store/apps/details?id=a%20b%26c%3Dd%23e%2Ff");
  // An address that already has a query gets & in place of a second ?.
  EXPECT_EQ(StoreDialog::StorePageUrl("https://play.google.com/store/apps/details?hl=en", "x_y-z~1"),
            "https://play.google.com/store/apps/details?hl=en&id=x_y-z~1");
}

class StoreDialogTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    BuildHud();
    Frames(10);
  }
  void ShowDialog() {
    hud.viewController->ShowStoreDialog();
    Frames(1);  // the buttons are wired on the first active frame
  }
  bool DialogShown() const { return hud.storeDialog->GetGameObject()->ActiveSelf(); }
};

TEST_F(StoreDialogTest, OkOpensThisGamesStorePageAndCloses) {
  platform.Services().SetIdentifier("com.example.barrier duel");
  ShowDialog();
  Tap(*hud.storeOkButton);
  ASSERT_EQ(platform.Services().OpenedUrls().size(), 1u);
  // The space in the identifier shows that the id is encoded on this path too. The expected ?
  // holds only while storeDetailsUrl has no query of its own.
  EXPECT_EQ(platform.Services().OpenedUrls()[0], data->webSettings.storeDetailsUrl + "?id=com.example.barrier%20duel");
  EXPECT_FALSE(DialogShown());
}

TEST_F(StoreDialogTest, CancelOnlyCloses) {
  ShowDialog();
  Tap(*hud.storeCancelButton);
  EXPECT_TRUE(platform.Services().OpenedUrls().empty());
  EXPECT_FALSE(DialogShown());
}

TEST_F(StoreDialogTest, ShownAgainItReusesItsButtonsOnce) {
  ShowDialog();
  Tap(*hud.storeCancelButton);
  ShowDialog();
  Tap(*hud.storeOkButton);
  // A handler added again on the second showing would open the page twice and give 2.
  EXPECT_EQ(platform.Services().OpenedUrls().size(), 1u);
  EXPECT_FALSE(DialogShown());
}

TEST_F(StoreDialogTest, AnAddressThatIsNotWebIsRefusedAndTheDialogStillCloses) {
  StoreDialog* dialog = hud.storeDialog;
  StoreDialog::Setup setup{hud.storeOkButton, hud.storeCancelButton, "javascript:alert(1)"};
  dialog->Configure(setup);
  // Created before the tap, so that it is in place when the refusal is logged.
  engine::LogCapture log;
  ShowDialog();
  Tap(*hud.storeOkButton);
  EXPECT_TRUE(platform.Services().OpenedUrls().empty());
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(DialogShown());
}

TEST_F(StoreDialogTest, NoAdvertisingDialogShowsItsMessageAndOkCloses) {
  hud.nonAdvertisingDialog->Show("No network connection.");
  Frames(1);
  EXPECT_TRUE(hud.nonAdvertisingDialog->GetGameObject()->ActiveSelf());
  auto* message = hud.nonAdvertisingDialog->GetTransform()->Find("Card")->Find("Message");
  EXPECT_EQ(message->GetComponent<engine::Text>()->GetText(), "No network connection.");
  Tap(*hud.nonAdvertisingOkButton);
  EXPECT_FALSE(hud.nonAdvertisingDialog->GetGameObject()->ActiveSelf());
}

}  // namespace
