#pragma once
// Parsing of the small text literals found in data files: vectors written "(x,y)" or "x,y,z",
// comma lists, and enumeration members by name. Floats always use "." as the decimal point.
// Also the check that a file name read from data stays inside its folder.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/EnumNames.h"
#include "engine/math/Vector.h"

class StringExtensions {
 public:
  // Wrong number of parts: logs "conversion failed" and gives the zero vector. A part that is
  // not a number throws std::invalid_argument.
  static engine::Vector2 ToVector2(std::string_view self);
  static engine::Vector3 ToVector3(std::string_view self);
  // Every comma splits; empty fields are kept ("" gives one empty field).
  static std::vector<std::string> ToSplitCommaValues(std::string_view self);
  // The member of T whose name is exactly the text (T needs an EnumNames<T> table); any other
  // text throws std::invalid_argument naming the text and the type.
  template <class T>
  static T ToEnum(std::string_view self) {
    if (auto value = FindEnumByName<T>(self)) return *value;
    throw std::invalid_argument("\"" + std::string(self) + "\" is not a member of " +
                                std::string(EnumNames<T>::TypeName()));
  }

  // One float with optional spaces around it; throws std::invalid_argument otherwise.
  static float ParseFloat(std::string_view text);

  // A name that stays inside the folder it is looked up in: no path separator, no "..".
  static bool IsPlainFileName(std::string_view name);
};
