#pragma once
// Whether ads are shown.

enum class AdvertisingMode { Active = 0, InActive = 1 };
