/*
 * Turns JSON text into a document and then into typed fields, adding each fault to an error list
 * owned by the caller. ParseFile reads the bytes and hands them to ParseText, which checks the
 * nesting before it parses. A reader is then built over one object of the document, and its typed
 * reads go through Find, which reports a missing field, before they check type and range. An empty
 * result from a typed read therefore means that a fault is already in the list, and the caller can
 * go on to the next field.
 */
#include "data/JsonFieldReader.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

JsonFieldReader::JsonFieldReader(const nlohmann::json& value, std::string file, std::string where,
                                 std::vector<DataError>& errors)
    : _file(std::move(file)), _where(std::move(where)), _errors(errors) {
  if (value.is_object()) {
    // Only a pointer into the caller's document is kept, and the error list is held by reference,
    // so both must outlive the reader.
    _object = &value;
  } else {
    _errors.push_back({_file, _where, "", "expected an object, got " + Describe(value)});
  }
}

bool JsonFieldReader::Has(std::string_view field) const {
  return _object != nullptr && _object->find(field) != _object->end();
}

const nlohmann::json* JsonFieldReader::Find(std::string_view field) {
  // Nothing is reported here because the constructor has already reported the value that is not an
  // object; otherwise one fault would be repeated for each field read.
  if (_object == nullptr) return nullptr;
  const auto it = _object->find(field);
  if (it == _object->end()) {
    Fail(field, "is missing");
    return nullptr;
  }
  return &*it;
}

namespace {

// Joins the bounds that apply: both give "at least 1 and at most 5", one alone gives its own half,
// and neither gives an empty string.
std::string RangeText(const std::string& min, bool hasMin, const std::string& max, bool hasMax) {
  std::string range = hasMin ? "at least " + min : "";
  if (hasMax) range += (range.empty() ? "at most " : " and at most ") + max;
  return range;
}

}  // namespace

std::optional<float> JsonFieldReader::AsFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // The size is checked while the number is still a double, since converting a double beyond the
  // float range is undefined.
  if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    return std::nullopt;
  }
  return static_cast<float>(number);
}

std::optional<int> JsonFieldReader::AsInt(const nlohmann::json& value, int min, int max) {
  // The parser stores non-negative integers as unsigned, so most ordinary values take this branch
  // and negative ones take the signed path below.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    // The order matters: a negative max would turn into a huge unsigned number, so it is ruled out
    // first, and once number is known to be at most max, the cast to a signed type for the min
    // test cannot wrap.
    if (max < 0 || number > static_cast<std::uint64_t>(max) || static_cast<std::int64_t>(number) < min) {
      return std::nullopt;
    }
    return static_cast<int>(number);
  }
  // A number written with a fraction, such as 1.0, is stored as floating point and is refused here
  // even though its value is whole.
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  if (number < min || number > max) return std::nullopt;
  return static_cast<int>(number);
}

std::string JsonFieldReader::Shown(const nlohmann::json& value) {
  constexpr std::size_t kLongest = 80;
  // The replace handler substitutes invalid UTF-8; the default handler would throw while a fault
  // message is being built.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kLongest) {
    text.resize(kLongest);
    text += "...";
  }
  return text;
}

std::optional<float> JsonFieldReader::Float(std::string_view field, float min, float max) {
  const nlohmann::json* value = Find(field);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) {
    Fail(field, "expected a number, got " + Describe(*value));
    return std::nullopt;
  }
  const std::optional<float> number = AsFloat(*value);
  if (!number) {
    Fail(field, "must be a finite number within the range of a float, got " + Shown(*value));
    return std::nullopt;
  }
  // The comparison uses the converted float, so 0.1 in the file meets a bound of 0.1f even though
  // the double and the float differ slightly.
  if (*number < min || *number > max) {
    Fail(field, "must be " +
                    RangeText(nlohmann::json(min).dump(), min > -std::numeric_limits<float>::max(),
                              nlohmann::json(max).dump(), max < std::numeric_limits<float>::max()) +
                    ", got " + Shown(*value));
    return std::nullopt;
  }
  return number;
}

std::optional<int> JsonFieldReader::Int(std::string_view field, int min, int max) {
  const nlohmann::json* value = Find(field);
  if (value == nullptr) return std::nullopt;
  // The type is tested apart from the range because AsInt gives nullopt for both, and the two
  // faults need different messages.
  if (!value->is_number_integer()) {
    Fail(field, "expected an integer, got " + Describe(*value));
    return std::nullopt;
  }
  const std::optional<int> number = AsInt(*value, min, max);
  if (!number) {
    // Past a bound of the type itself, that bound is named too.
    const bool tooHigh = value->is_number_unsigned()
                             ? max < 0 || value->get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                             : value->get<std::int64_t>() > max;
    // The bound that was broken is named even when it is only the limit of int: 3000000000 with
    // min 1 and the default max reads "must be at least 1 and at most 2147483647".
    const bool hasMin = min > std::numeric_limits<int>::min() || !tooHigh;
    const bool hasMax = max < std::numeric_limits<int>::max() || tooHigh;
    Fail(field,
         "must be " + RangeText(std::to_string(min), hasMin, std::to_string(max), hasMax) + ", got " + Shown(*value));
    return std::nullopt;
  }
  return number;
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

// The pointer refers into the parsed document and is not a copy, so it lasts only as long as that
// document is alive and unchanged.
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
    // The comparison is exact, so a name that differs only in case is reported as unknown.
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
  // The overload with an error code does not throw on a path that cannot be queried; such a path,
  // like a folder, is reported as not found.
  if (!std::filesystem::is_regular_file(path, error)) {
    errors.push_back({file, "", "", "file not found (" + path.string() + ")"});
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that fails to open leaves the stream failed without end of file, which is caught here.
  // An empty file passes and is reported by the parser as malformed.
  if (!in && !in.eof()) {
    errors.push_back({file, "", "", "file cannot be read (" + path.string() + ")"});
    return std::nullopt;
  }
  return ParseText(text.str(), file, errors);
}

namespace {

// The deepest nesting of arrays and objects, counted without building anything; stops at limit + 1.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the character after a backslash, so an escaped quote does not end the string and
        // brackets inside the string stay uncounted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) break;
    } else if (c == ']' || c == '}') {
      // A stray closer can take the count below zero, but the parser rejects the text at that
      // closer, so the brackets after it are never built.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> JsonFieldReader::ParseText(std::string_view text, const std::string& file,
                                                         std::vector<DataError>& errors) {
  // This has to come before the parse, so that a tree that is too deep is never built: 64 levels
  // pass and 65 are refused.
  if (NestingDepth(text, kMaxNesting) > kMaxNesting) {
    errors.push_back(
        {file, "", "", "arrays and objects nested deeper than " + std::to_string(kMaxNesting) + " levels"});
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // Malformed text, and numbers no double can hold ("1e400"), alike.
    errors.push_back({file, "", "", std::string("malformed JSON: ") + error.what()});
    return std::nullopt;
  }
}
