#pragma once
// The desktop preference store: one SQLite row per key (table prefs: key, type, value).
// Guarantees:
// - every set commits on its own with synchronous=FULL, so a set that returned survives the
//   process being killed (and a power cut, as far as the disk honours fsync);
// - keys and values only ever reach SQLite as bound parameters, never as SQL text;
// - a file that is not a usable preference database (not SQLite, corrupt, or another schema)
//   is never overwritten: it is renamed aside to "<path>.corrupt-YYYYMMDD-HHMMSS" (UTC), an
//   error is logged and a fresh store with defaults is created in its place;
// - if no file can be used at all, the store logs an error and keeps values in memory for the
//   run (IsPersistent() is false) rather than taking the game down.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/prefs/IPreferenceStore.h"

namespace engine {

class SqlitePreferenceStore final : public IPreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.db";

  explicit SqlitePreferenceStore(std::filesystem::path path);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // The store kept in kFileName inside a folder (the platform's per-user data folder).
  static std::unique_ptr<SqlitePreferenceStore> OpenInFolder(const std::filesystem::path& folder);

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;

  bool SetInt(std::string_view key, std::int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::filesystem::path& Path() const;
  // False when the file could not be used and values live in memory for this run only.
  bool IsPersistent() const;
  // Where an unusable file found at open was moved to, if one was.
  const std::optional<std::filesystem::path>& MovedAsidePath() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
