#pragma once
// The key-value preference store behind PlayerPrefs: one typed value per key (32-bit int,
// 32-bit float or string). A get returns the caller's default when the key is absent or holds
// a value of another type; a set replaces whatever the key held, type included, and is durable
// in a persistent store by the time it returns. Stores are used from the main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;

  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;

  // Return false (and log) when the value could not be stored; the store is unchanged then.
  virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
};

}  // namespace engine
