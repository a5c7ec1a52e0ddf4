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

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static bool SetInt(std::string_view key, std::int32_t value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace engine
