/*
 * Turns a caught exception into one error line naming where it happened; CallGuarded reports
 * through the component variant.
 */
#include "engine/core/Guard.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

void LogComponentException(const Component& component, std::string_view callback, std::string_view what) {
  std::string message = "Exception in ";
  message.append(callback);
  message += " of '";
  // A component without an object has no name to ask for, so a text such as "Exception in Awake of
  // '(detached)': bad index" results.
  message += component.GetGameObject() != nullptr ? component.Name() : std::string("(detached)");
  message += "': ";
  message.append(what);
  Log::Error(message);
}

void LogStepException(std::string_view step, std::string_view what) {
  std::string message = "Exception in frame step ";
  message.append(step);
  message += ": ";
  message.append(what);
  Log::Error(message);
}

}  // namespace engine
