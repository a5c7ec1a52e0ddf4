#pragma once
// One entry of the debug panel: an int field, a float field or a button, with what the panel
// needs to present it (display name, step, range, sort priority) and the calls behind it.
// Fields carry their value as a double between the panel and the entry (every int and float
// fits one exactly); the typed factories convert at the edge. The range and the step are for
// the panel's editor only: the setter saves whatever it is given.
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class DebugOptionKind { IntField, FloatField, Button };

struct DebugRange {
  double min = 0.0;
  double max = 0.0;
};

struct DebugOption {
  std::string name;         //!< the member's name, as the command line calls it
  std::string displayName;  //!< what the panel shows
  DebugOptionKind kind = DebugOptionKind::Button;
  double increment = 1.0;  //!< step of a numeric field
  std::optional<DebugRange> range;
  std::optional<int> sortPriority;  //!< listed first, lowest first; absent: declaration order after those
  std::function<double()> get;      //!< numeric fields
  std::function<void(double)> set;  //!< numeric fields
  std::function<void()> press;      //!< buttons

  static DebugOption IntField(std::string name, std::string displayName, std::function<int()> get,
                              std::function<void(int)> set);
  static DebugOption FloatField(std::string name, std::string displayName, std::function<float()> get,
                                std::function<void(float)> set);
  static DebugOption Button(std::string name, std::string displayName, std::function<void()> press);

  DebugOption& WithIncrement(double step);
  DebugOption& WithRange(double min, double max);
  DebugOption& WithSortPriority(int priority);

  bool IsField() const { return kind != DebugOptionKind::Button; }
  // The value the editor may store: clamped into the range when there is one, whole for an
  // int field (truncated towards zero).
  double ClampForEditor(double value) const;
};

}  // namespace engine
