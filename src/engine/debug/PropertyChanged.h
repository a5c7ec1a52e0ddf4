#pragma once
// The standard property-changed notification: an object that implements it raises an event
// holding the sender and the name of the property that changed; viewers (the debug panel)
// subscribe to it and re-read that property.
#include <string>

#include "engine/async/Observable.h"

namespace engine {

struct PropertyChangedEventArgs {
  std::string propertyName;
};

struct PropertyChangedEvent {
  const void* sender = nullptr;
  PropertyChangedEventArgs args;
};

class INotifyPropertyChanged {
 public:
  virtual ~INotifyPropertyChanged() = default;
  virtual Observable<PropertyChangedEvent> PropertyChangedNotifications() = 0;
};

}  // namespace engine
