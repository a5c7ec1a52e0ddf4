#pragma once
// Sequences of plain records to and from JSON texts, one compact object text per record.
// A record type takes part through nlohmann-json's to_json/from_json (for example
// NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT, which also keeps defaults for missing fields).
// A text that is not JSON, or does not fit the record, becomes a default record in its place
// and an error is logged: the result always has one record per text, in order.
#include <cstddef>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class ExtendedJson {
 public:
  ExtendedJson() = delete;

  template <std::ranges::input_range Range>
  static std::vector<std::string> ToJsonEnumerable(const Range& items) {
    std::vector<std::string> texts;
    if constexpr (std::ranges::sized_range<Range>) texts.reserve(std::ranges::size(items));
    for (const auto& item : items) texts.push_back(Dump(nlohmann::json(item)));
    return texts;
  }

  template <class T, std::ranges::input_range Range>
  static std::vector<T> FromJsonEnumrable(const Range& texts) {
    std::vector<T> records;
    if constexpr (std::ranges::sized_range<Range>) records.reserve(std::ranges::size(texts));
    std::size_t index = 0;
    for (const auto& text : texts) {
      records.push_back(Parse<T>(std::string_view(text), index++));
    }
    return records;
  }

 private:
  template <class T>
  static T Parse(std::string_view text, std::size_t index) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
      ReportUnreadable(index, "not JSON");
      return T{};
    }
    try {
      return value.template get<T>();
    } catch (const nlohmann::json::exception& error) {
      ReportUnreadable(index, error.what());
      return T{};
    }
  }

  // Compact text; a string that is not UTF-8 is written with U+FFFD in place of its bad bytes.
  static std::string Dump(const nlohmann::json& value);
  static void ReportUnreadable(std::size_t index, std::string_view why);
};
