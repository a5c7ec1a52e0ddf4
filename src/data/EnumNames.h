#pragma once
// A name table for an enumeration, so text (tuning files, CSV cells) can name members. Give
// an enumeration a table by specialising EnumNames<T> with a static Entries() that returns
// every member with its name, and a TypeName() for messages.
#include <optional>
#include <span>
#include <string_view>

template <class T>
struct EnumName {
  std::string_view name;
  T value;
};

template <class T>
struct EnumNames;  // specialise: static std::span<const EnumName<T>> Entries(); static std::string_view TypeName();

template <class T>
std::optional<T> FindEnumByName(std::string_view name) {
  for (const EnumName<T>& entry : EnumNames<T>::Entries()) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

template <class T>
std::optional<std::string_view> FindEnumName(T value) {
  for (const EnumName<T>& entry : EnumNames<T>::Entries()) {
    if (entry.value == value) return entry.name;
  }
  return std::nullopt;
}
