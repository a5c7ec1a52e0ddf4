#pragma once
// Name tables of the shared enumerations, for reading them from text.
#include <array>
#include <span>
#include <string_view>

#include "data/SharedGateType.h"
#include "data/EnumNames.h"

template <>
struct EnumNames<GateType> {
  static std::span<const EnumName<GateType>> Entries() {
    static constexpr std::array<EnumName<GateType>, 4> kEntries{{{"Increase", GateType::Increase},
                                                                 {"Delete", GateType::Delete},
                                                                 {"ReflectBlock", GateType::ReflectBlock},
                                                                 {"None", GateType::None}}};
    return kEntries;
  }
  static std::string_view TypeName() { return "GateType"; }
};
