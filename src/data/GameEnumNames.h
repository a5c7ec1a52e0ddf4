/*
 * Specialises the EnumNames template for three enumerations, so that code written against the
 * template can ask each for its name and value pairs and for a type name. Each table is a static
 * constexpr array behind a span, so a call builds and copies no rows. The strings are kept by hand
 * beside the enumerators, so a new enumerator has no name here until its row is added.
 */
#pragma once
// Name tables of the shared enumerations, for reading them from text.
#include <array>
#include <span>
#include <string_view>

#include "common/GateType.h"
#include "common/ItemType.h"
#include "common/PlayerType.h"
#include "data/EnumNames.h"

template <>
struct EnumNames<GateType> {
  static std::span<const EnumName<GateType>> Entries() {
    // The size counts the rows and must change with them. Static storage is what lets the returned
    // span outlive the call.
    static constexpr std::array<EnumName<GateType>, 4> kEntries{{{"Increase", GateType::Increase},
                                                                 {"Delete", GateType::Delete},
                                                                 {"ReflectBlock", GateType::ReflectBlock},
                                                                 {"None", GateType::None}}};
    return kEntries;
  }
  static std::string_view TypeName() { return "GateType"; }
};

template <>
struct EnumNames<ItemType> {
  static std::span<const EnumName<ItemType>> Entries() {
    // None and TypeMax have rows as well, so a reader that accepts only some of the values has to
    // check for that itself.
    static constexpr std::array<EnumName<ItemType>, 6> kEntries{{{"None", ItemType::None},
                                                                 {"BoostBarSpeed", ItemType::BoostBarSpeed},
                                                                 {"BoostBarSize", ItemType::BoostBarSize},
                                                                 {"RecoveryBarrier", ItemType::RecoveryBarrier},
                                                                 {"BoostRapidFire", ItemType::BoostRapidFire},
                                                                 {"TypeMax", ItemType::TypeMax}}};
    return kEntries;
  }
  static std::string_view TypeName() { return "ItemType"; }
};

template <>
struct EnumNames<PlayerType> {
  static std::span<const EnumName<PlayerType>> Entries() {
    static constexpr std::array<EnumName<PlayerType>, 3> kEntries{
        {{"None", PlayerType::None}, {"Player", PlayerType::Player}, {"Enemy", PlayerType::Enemy}}};
    return kEntries;
  }
  static std::string_view TypeName() { return "PlayerType"; }
};
