#pragma once
// Reads the fields of one JSON object strictly: every read names the file, the object and the
// field when the field is missing, of the wrong type or out of range, and collects the fault
// instead of throwing, so one pass reports every problem of a file. Nothing a file holds may
// take the game down: numbers beyond a double, integers beyond their type and arrays or objects
// nested deeper than kMaxNesting are faults like any other.
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataError.h"

class JsonFieldReader {
 public:
  // Deeper than any tuning file or stage map needs, shallow enough for every recursive walk.
  static constexpr int kMaxNesting = 64;

  // A non-object value is reported at once; every later read then yields nothing.
  JsonFieldReader(const nlohmann::json& value, std::string file, std::string where, std::vector<DataError>& errors);

  bool IsObject() const { return _object != nullptr; }
  bool Has(std::string_view field) const;

  // Required fields; nullopt after reporting. Bounds are inclusive.
  std::optional<float> Float(std::string_view field, float min = -std::numeric_limits<float>::max(),
                             float max = std::numeric_limits<float>::max());
  std::optional<int> Int(std::string_view field, int min = std::numeric_limits<int>::min(),
                         int max = std::numeric_limits<int>::max());
  std::optional<bool> Bool(std::string_view field);
  std::optional<std::string> String(std::string_view field, bool allowEmpty = false);
  // The array itself; nullptr after reporting. allowEmpty false reports an empty array.
  const nlohmann::json* Array(std::string_view field, bool allowEmpty = false);
  const nlohmann::json* Object(std::string_view field);

  // A float that must be above the bound (not equal).
  std::optional<float> PositiveFloat(std::string_view field) {
    auto value = Float(field);
    if (value && !(*value > 0.0f)) {
      Fail(field, "must be greater than 0");
      return std::nullopt;
    }
    return value;
  }

  // Reports every member not in the list (typos in tuning files should not pass silently).
  void RejectUnknown(std::initializer_list<std::string_view> known);

  void Fail(std::string_view field, std::string message);
  const std::string& File() const { return _file; }
  const std::string& Where() const { return _where; }
  std::vector<DataError>& Errors() { return _errors; }

  // Reads and parses a whole JSON file; a missing file or malformed JSON is reported under
  // the file name and gives nullopt.
  static std::optional<nlohmann::json> ParseFile(const std::filesystem::path& path, const std::string& file,
                                                 std::vector<DataError>& errors);
  // The same for text already read.
  static std::optional<nlohmann::json> ParseText(std::string_view text, const std::string& file,
                                                 std::vector<DataError>& errors);

  // The number as a finite float; nullopt for anything else (beyond float range included).
  static std::optional<float> AsFloat(const nlohmann::json& value);
  // The integer when it lies within min..max; nullopt for anything else.
  static std::optional<int> AsInt(const nlohmann::json& value, int min = std::numeric_limits<int>::min(),
                                  int max = std::numeric_limits<int>::max());
  // The value as JSON text for a message, cut short when long.
  static std::string Shown(const nlohmann::json& value);

  // "a string", "an array", ... for messages.
  static std::string Describe(const nlohmann::json& value);

 private:
  const nlohmann::json* Find(std::string_view field);

  const nlohmann::json* _object = nullptr;
  std::string _file;
  std::string _where;
  std::vector<DataError>& _errors;
};
