/*
 * Joins a fault's parts into one line, skipping an empty where or field.
 */
#include "data/DataError.h"

std::string DataError::ToString() const {
  std::string text = file;
  if (!where.empty()) text += ": " + where;
  if (!field.empty()) text += ": field \"" + field + "\"";
  text += ": " + message;
  return text;
}
