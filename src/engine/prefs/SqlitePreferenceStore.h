#pragma once
// The desktop preference store: one SQLite row per key (table prefs: key, type, value).
// Guarantees:
// - every set (or batch) commits as one transaction with synchronous=FULL, so a set that
//   returned true survives the process being killed (and a power cut, as far as the disk
//   honours fsync); a batch reaches the disk whole or not at all;
// - keys and values only ever reach SQLite as bound parameters, never as SQL text;
// - one game per file: the file stays locked while the store is open, and a second store on it
//   is refused rather than started on defaults beside the real progress;
// - only a file that SQLite reports as not a database, or as corrupt, is moved aside: it is
//   renamed to "<path>.corrupt-YYYYMMDD-HHMMSS" (UTC), an error is logged and a fresh store
//   with defaults is created in its place;
// - anything else that stops the file being used (locked, permission denied, an I/O error, a
//   folder at the path, a database that is not this game's or is of a newer version) leaves
//   the path untouched: the store is not open (IsOpen() false, OpenError() says why) and the
//   caller must not start the game on it;
// - a set that cannot reach the disk (full, read-only, I/O error) returns false but keeps the
//   value in memory for the run, so reads see it; the first such failure is logged and handed
//   to the unsaved-progress notice once.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

  using IPreferenceStore::SetAll;
  [[nodiscard]] bool SetAll(std::span<const PreferenceWrite> writes) override;

  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::filesystem::path& Path() const;
  // False when the file could not be used; OpenError() then tells the player why.
  bool IsOpen() const;
  const std::string& OpenError() const;
  // Where an unusable file found at open was moved to, if one was.
  const std::optional<std::filesystem::path>& MovedAsidePath() const;

  // Why the first set that failed to reach the disk failed; nullopt while every set has.
  const std::optional<std::string>& UnsavedReason() const;
  // Called once, with that reason, when the first set fails to reach the disk.
  void SetUnsavedNotice(std::function<void(const std::string& reason)> notice);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
