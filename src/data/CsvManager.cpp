/*
 * Reads comma-separated text into rows of strings and joins values back into one line. The loaders
 * differ in where they find the text, but all pass it to CreateRowDataList, so the splitting rules
 * are the same for every source. A missing file gives nullopt from the resources loader and an
 * exception from the data folder loader. The two folder settings are static and shared by all
 * callers.
 */
#include "data/CsvManager.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "data/StringExtensions.h"
#include "engine/audio/Resources.h"

namespace {

// Set explicitly, or nullopt to follow the asset root (--assets).
std::optional<std::filesystem::path>& ResourcesFolderStorage() {
  // Created on first use, so a folder can be set even while other static objects are being
  // initialised.
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::optional<std::filesystem::path>& DataFolderStorage() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// What a text editor may put before the first field; it is no part of the data.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

template <class Number>
std::string NumberText(Number number) {
  // to_chars ignores the locale, so the decimal sign is never a comma, which would split the cell.
  // 64 characters are enough for any long or shortest double.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
  return std::string(buffer, result.ptr);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  // Binary mode leaves line ends as they are in the file; CreateRowDataList deals with each kind.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

CsvManager::Value::Value(int number) : _text(NumberText(number)) {}
CsvManager::Value::Value(long number) : _text(NumberText(number)) {}
CsvManager::Value::Value(float number) : _text(NumberText(number)) {}
CsvManager::Value::Value(double number) : _text(NumberText(number)) {}

CsvManager::Rows CsvManager::LoadFromTextAsset(std::string_view csvFile) { return CreateRowDataList(csvFile); }

std::optional<CsvManager::Rows> CsvManager::LoadFromResources(std::string_view fileName) {
  const std::filesystem::path relative{std::string(fileName)};
  if (fileName.empty() || relative.is_absolute() || relative.has_root_path()) return std::nullopt;
  // Compares whole path parts, so "a..b" passes and "x/../y" does not. Subfolders are allowed
  // here.
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  for (const char* extension : {".csv", ".txt"}) {
    std::filesystem::path path = ResourcesFolder() / relative;
    // Appends instead of replacing an extension: "waves.v2" becomes "waves.v2.csv".
    path += extension;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    // A .csv that exists but cannot be opened falls through to the .txt.
    if (auto text = ReadWholeFile(path)) return CreateRowDataList(*text);
  }
  return std::nullopt;
}

CsvManager::Rows CsvManager::LoadFromDataFolder(std::string_view fileName) {
  if (!StringExtensions::IsPlainFileName(fileName)) {
    throw std::invalid_argument("CSV file name \"" + std::string(fileName) +
                                "\" must be a plain name inside the data folder (no path separator, no \"..\")");
  }
  std::filesystem::path path = DataFolder() / (std::string(fileName) + ".csv");
  // With an error code the check does not throw by itself, so a failed lookup also ends in the
  // exception below.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw std::filesystem::filesystem_error("CSV file not found", path,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  }
  auto text = ReadWholeFile(path);
  if (!text) {
    throw std::filesystem::filesystem_error("CSV file cannot be read", path,
                                            std::make_error_code(std::errc::permission_denied));
  }
  return CreateRowDataList(*text);
}

// Values are not escaped, so a comma inside a text reads back as a cell border. Empty cells
// survive only before a filled one: "a", empty, "b", empty gives "a,,b".
std::string CsvManager::CreateCsv(const std::vector<Value>& args) {
  std::string line;
  for (const Value& value : args) {
    line += value.Text();
    line += ',';
  }
  while (!line.empty() && line.back() == ',') line.pop_back();
  return line;
}

void CsvManager::SetResourcesFolder(std::filesystem::path folder) {
  ResourcesFolderStorage() = folder.empty() ? std::nullopt : std::optional(std::move(folder));
}
void CsvManager::SetDataFolder(std::filesystem::path folder) {
  DataFolderStorage() = folder.empty() ? std::nullopt : std::optional(std::move(folder));
}
std::filesystem::path CsvManager::ResourcesFolder() {
  // The asset root is asked for on each call, so a later change of it takes effect while no folder
  // is set.
  return ResourcesFolderStorage().value_or(engine::Resources::AssetRoot() / "resources");
}
std::filesystem::path CsvManager::DataFolder() {
  return DataFolderStorage().value_or(engine::Resources::AssetRoot() / "data");
}

CsvManager::Rows CsvManager::CreateRowDataList(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  Rows rows;
  std::size_t position = 0;
  // Empty text gives no rows, and a final line break adds none. An empty line in between still
  // gives a row: "a\n\nb" makes three.
  while (position < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", position);
    const std::string_view line =
        text.substr(position, end == std::string_view::npos ? text.size() - position : end - position);
    rows.push_back(StringExtensions::ToSplitCommaValues(line));
    if (end == std::string_view::npos) break;
    position = end + 1;
    // "\r\n" counts as one break; without this step it would add an empty line after every record.
    if (text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
  }
  return rows;
}
