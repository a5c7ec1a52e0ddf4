#pragma once
// The plainest CSV: one record per line, fields split at every comma, no quoting, no header,
// no trimming. Reads text, packed resources or files of the data folder, and writes one line.
// A UTF-8 byte-order mark at the start of a text is dropped.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CsvManager {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // One value of a CSV line; null texts and std::nullopt count as empty.
  class Value {
   public:
    Value(std::nullptr_t) {}  // NOLINT: lets callers write nullptr for an empty cell
    Value(const char* text) : _text(text != nullptr ? text : "") {}              // NOLINT
    Value(std::string text) : _text(std::move(text)) {}                          // NOLINT
    Value(std::string_view text) : _text(text) {}                                // NOLINT
    Value(const std::optional<std::string>& text) : _text(text.value_or("")) {}  // NOLINT
    Value(int number);                                                           // NOLINT
    Value(long number);                                                          // NOLINT
    Value(float number);                                  // NOLINT: shortest text that reads back the same float
    Value(double number);                                 // NOLINT
    Value(bool flag) : _text(flag ? "True" : "False") {}  // NOLINT
    const std::string& Text() const { return _text; }

   private:
    std::string _text;
  };

  // The text of a text asset (the asset is its text here).
  static Rows LoadFromTextAsset(std::string_view csvFile);
  // <resources folder>/<fileName>.csv or .txt; nullopt when there is none. A name that
  // climbs out of the folder ("..", absolute) finds nothing.
  static std::optional<Rows> LoadFromResources(std::string_view fileName);
  // <data folder>/<fileName>.csv. Throws std::invalid_argument for a name holding a path
  // separator or "..", std::filesystem::filesystem_error when the file is missing.
  static Rows LoadFromDataFolder(std::string_view fileName);
  // One line: every value followed by ",", then every trailing comma removed.
  static std::string CreateCsv(const std::vector<Value>& args);

  // Where the two folders are: "resources" and "data" in the asset root (--assets) unless set
  // here; an empty path goes back to following the asset root.
  static void SetResourcesFolder(std::filesystem::path folder);
  static void SetDataFolder(std::filesystem::path folder);
  static std::filesystem::path ResourcesFolder();
  static std::filesystem::path DataFolder();

 private:
  static Rows CreateRowDataList(std::string_view text);
};
