#pragma once
// GateType comes from the shared enumerations; until that header exists in a checkout, the
// same values are declared here so the data layer still builds.
#if __has_include("common/GateType.h")
#include "common/GateType.h"
#else
enum class GateType { Increase = 0, Delete = 1, ReflectBlock = 2, None = 3 };
#endif
