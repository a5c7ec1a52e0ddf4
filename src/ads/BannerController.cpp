/*
 * Forwards each call to whichever SDK is current at that moment and keeps no state.
 */
#include "ads/BannerController.h"

#include "ads/sdk/AdMediationSdk.h"

void BannerController::Initialize() { AdMediationSdk::Current().LoadBanner(BannerSize::Smart, BannerPosition::Top); }
void BannerController::Show() { AdMediationSdk::Current().DisplayBanner(); }
void BannerController::Hide() { AdMediationSdk::Current().HideBanner(); }
