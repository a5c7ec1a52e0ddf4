#pragma once
// The advertising manager's settings: the app key passed to the ad SDK at start (letters,
// digits, '-' and '_' only), and the least whole-number screen height / width quotient that
// gets a banner (1 gives every portrait screen one; 2 only screens of 2:1 and taller).
#include <string>

struct AdSettings {
  std::string androidAppKey;
  float drawBannerHeightRatio = 0.0f;
};
