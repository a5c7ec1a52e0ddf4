#pragma once
// Static access to the active preference store, in the shape game code expects. The start-up
// code picks the store (a SqlitePreferenceStore on desktop); until then, and in tests that do
// not pick one, a fresh in-memory store is active. Main thread only.
#include <memory>

#include "engine/prefs/IPreferenceStore.h"

namespace engine {

class PlayerPrefs {
 public:
  // Replaces the active store; nullptr installs a fresh in-memory store.
  static void SetStore(std::unique_ptr<IPreferenceStore> store);
  static IPreferenceStore& Store();
  // Changes whenever SetStore installs a store, so a cache keyed to the store can tell.
  static std::uint64_t StoreGeneration();

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // False when the value could not be made durable (see IPreferenceStore).
  [[nodiscard]] static bool SetInt(std::string_view key, std::int32_t value);
  [[nodiscard]] static bool SetFloat(std::string_view key, float value);
  [[nodiscard]] static bool SetString(std::string_view key, std::string_view value);
  // Every value or none (see IPreferenceStore::SetAll).
  [[nodiscard]] static bool SetAll(std::initializer_list<PreferenceWrite> writes);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace engine
