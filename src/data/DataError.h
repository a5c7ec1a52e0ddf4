#pragma once
// One fault found while loading the tuning assets: which file, which object or row, which
// field, and what is wrong with it.
#include <string>

struct DataError {
  std::string file;   // relative to the assets folder, e.g. "data/stages.json"
  std::string where;  // the object or row, e.g. "stages[3]" or "object 12 (layer \"gates\")"; may be empty
  std::string field;  // may be empty for faults of the whole file
  std::string message;

  // "data/stages.json: stages[3]: field "attackLevel": must be at least 1"
  std::string ToString() const;
};
