#pragma once
// An object whose entries the debug panel lists: a heading, the entries in declaration order,
// and (from INotifyPropertyChanged) the notifications that tell the panel an entry's value
// changed behind its back.
#include <string>
#include <string_view>
#include <vector>

#include "engine/debug/DebugOption.h"
#include "engine/debug/PropertyChanged.h"

namespace engine {

class DebugOptionContainer : public INotifyPropertyChanged {
 public:
  virtual std::string ContainerName() const = 0;
  virtual const std::vector<DebugOption>& Options() const = 0;

  // The entry of that member name, or nullptr.
  const DebugOption* Find(std::string_view name) const {
    for (const DebugOption& option : Options()) {
      if (option.name == name) return &option;
    }
    return nullptr;
  }
};

}  // namespace engine
