/*
 * Holds the non-template part of the JSON conversion: writing a value as text and logging texts
 * that could not be read.
 */
#include "data/ExtendedJson.h"

#include "engine/core/Log.h"

std::string ExtendedJson::Dump(const nlohmann::json& value) {
  // dump throws on invalid UTF-8, so only such records need the second, replacing pass.
  try {
    return value.dump();
  } catch (const nlohmann::json::type_error&) {
    engine::Log::Warning("ExtendedJson: a record holds text that is not UTF-8; bad bytes written as U+FFFD");
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

void ExtendedJson::ReportUnreadable(std::size_t index, std::string_view why) {
  std::string message = "ExtendedJson: text " + std::to_string(index) + " is not a record (";
  message.append(why);
  message += "); default record used";
  engine::Log::Error(message);
}
