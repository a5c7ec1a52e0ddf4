#include "data/JsonFieldReader.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

JsonFieldReader::JsonFieldReader(const nlohmann::json& value, std::string file, std::string where,
                                 std::vector<DataError>& errors)
    : _file(std::move(file)), _where(std::move(where)), _errors(errors) {
  if (value.is_object()) {
    _object = &value;
  } else {
    _errors.push_back({_file, _where, "", "expected an object, got " + Describe(value)});
  }
}

bool JsonFieldReader::Has(std::string_view field) const {
  return _object != nullptr && _object->find(field) != _object->end();
}

const nlohmann::json* JsonFieldReader::Find(std::string_view field) {
  if (_object == nullptr) return nullptr;
  const auto it = _object->find(field);
  if (it == _object->end()) {
    Fail(field, "is missing");
    return nullptr;
  }
  return &*it;
}

std::optional<float> JsonFieldReader::Float(std::string_view field, float min, float max) {
  const nlohmann::json* value = Find(field);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) {
    Fail(field, "expected a number, got " + Describe(*value));
    return std::nullopt;
  }
  const float number = value->get<float>();
  if (!std::isfinite(number)) {
    Fail(field, "must be a finite number");
    return std::nullopt;
  }
  if (number < min || number > max) {
    std::string range = min > -std::numeric_limits<float>::max() ? "at least " + nlohmann::json(min).dump() : "";
    if (max < std::numeric_limits<float>::max()) {
      range += (range.empty() ? "at most " : " and at most ") + nlohmann::json(max).dump();
    }
    Fail(field, "must be " + range + ", got " + value->dump());
    return std::nullopt;
  }
  return number;
}

std::optional<int> JsonFieldReader::Int(std::string_view field, int min, int max) {
  const nlohmann::json* value = Find(field);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number_integer()) {
    Fail(field, "expected an integer, got " + Describe(*value));
    return std::nullopt;
  }
  const auto number = value->get<long long>();
  if (number < min || number > max) {
    std::string range = min > std::numeric_limits<int>::min() ? "at least " + std::to_string(min) : "";
    if (max < std::numeric_limits<int>::max()) {
      range += (range.empty() ? "at most " : " and at most ") + std::to_string(max);
    }
    Fail(field, "must be " + range + ", got " + value->dump());
    return std::nullopt;
  }
  return static_cast<int>(number);
}

std::optional<bool> JsonFieldReader::Bool(std::string_view field) {
  const nlohmann::json* value = Find(field);
  if (value == nullptr) return std::nullopt;
  if (!value->is_boolean()) {
    Fail(field, "expected true or false, got " + Describe(*value));
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<std::string> JsonFieldReader::String(std::string_view field, bool allowEmpty) {
  const nlohmann::json* value = Find(field);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) {
    Fail(field, "expected a string, got " + Describe(*value));
    return std::nullopt;
  }
  std::string text = value->get<std::string>();
  if (!allowEmpty && text.empty()) {
    Fail(field, "must not be empty");
    return std::nullopt;
  }
  return text;
}

const nlohmann::json* JsonFieldReader::Array(std::string_view field, bool allowEmpty) {
  const nlohmann::json* value = Find(field);
  if (value == nullptr) return nullptr;
  if (!value->is_array()) {
    Fail(field, "expected an array, got " + Describe(*value));
    return nullptr;
  }
  if (!allowEmpty && value->empty()) {
    Fail(field, "must not be empty");
    return nullptr;
  }
  return value;
}

const nlohmann::json* JsonFieldReader::Object(std::string_view field) {
  const nlohmann::json* value = Find(field);
  if (value == nullptr) return nullptr;
  if (!value->is_object()) {
    Fail(field, "expected an object, got " + Describe(*value));
    return nullptr;
  }
  return value;
}

void JsonFieldReader::RejectUnknown(std::initializer_list<std::string_view> known) {
  if (_object == nullptr) return;
  for (const auto& [key, value] : _object->items()) {
    bool listed = false;
    for (std::string_view name : known) listed = listed || name == key;
    if (!listed) Fail(key, "is not a known field");
  }
}

void JsonFieldReader::Fail(std::string_view field, std::string message) {
  _errors.push_back({_file, _where, std::string(field), std::move(message)});
}

std::string JsonFieldReader::Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a number with a fraction";
    default:
      return "an unsupported value";
  }
}

std::optional<nlohmann::json> JsonFieldReader::ParseFile(const std::filesystem::path& path, const std::string& file,
                                                         std::vector<DataError>& errors) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    errors.push_back({file, "", "", "file not found (" + path.string() + ")"});
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    errors.push_back({file, "", "", "file cannot be read (" + path.string() + ")"});
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& parseError) {
    errors.push_back({file, "", "", std::string("malformed JSON: ") + parseError.what()});
    return std::nullopt;
  }
}
