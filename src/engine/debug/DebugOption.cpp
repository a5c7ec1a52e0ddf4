/*
 * Builds panel entries of three kinds behind one interface that carries numbers as double. Each
 * factory fills in the callbacks of its kind and leaves the others empty, and the With calls
 * return the same entry so they can be chained.
 */
#include "engine/debug/DebugOption.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

DebugOption DebugOption::IntField(std::string name, std::string displayName, std::function<int()> get,
                                  std::function<void(int)> set) {
  DebugOption option;
  option.name = std::move(name);
  option.displayName = std::move(displayName);
  option.kind = DebugOptionKind::IntField;
  // Both callbacks must be set: the wrapper is not empty even around an empty function, and
  // calling it would then throw.
  option.get = [get = std::move(get)] { return static_cast<double>(get()); };
  // The cast drops the fraction, 2.9 becoming 2, and the value must fit an int, as the conversion
  // is undefined beyond that.
  option.set = [set = std::move(set)](double value) { set(static_cast<int>(value)); };
  return option;
}

DebugOption DebugOption::FloatField(std::string name, std::string displayName, std::function<float()> get,
                                    std::function<void(float)> set) {
  DebugOption option;
  option.name = std::move(name);
  option.displayName = std::move(displayName);
  option.kind = DebugOptionKind::FloatField;
  option.get = [get = std::move(get)] { return static_cast<double>(get()); };
  option.set = [set = std::move(set)](double value) { set(static_cast<float>(value)); };
  return option;
}

DebugOption DebugOption::Button(std::string name, std::string displayName, std::function<void()> press) {
  DebugOption option;
  option.name = std::move(name);
  option.displayName = std::move(displayName);
  option.kind = DebugOptionKind::Button;
  option.press = std::move(press);
  return option;
}

DebugOption& DebugOption::WithIncrement(double step) {
  increment = step;
  return *this;
}

DebugOption& DebugOption::WithRange(double min, double max) {
  range = DebugRange{min, max};
  return *this;
}

DebugOption& DebugOption::WithSortPriority(int priority) {
  sortPriority = priority;
  return *this;
}

double DebugOption::ClampForEditor(double value) const {
  if (kind == DebugOptionKind::IntField) value = std::trunc(value);
  // std::clamp needs min no greater than max. In an int field with range 0 to 5, 7.9 becomes 7,
  // then 5.
  if (range) value = std::clamp(value, range->min, range->max);
  return value;
}

}  // namespace engine
