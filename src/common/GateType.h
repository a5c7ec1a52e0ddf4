#pragma once
// What a gate does to a ball that enters it.

enum class GateType { Increase = 0, Delete = 1, ReflectBlock = 2, None = 3 };
