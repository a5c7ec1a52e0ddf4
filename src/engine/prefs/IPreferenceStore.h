#pragma once
// The key-value preference store behind PlayerPrefs: one typed value per key (32-bit int,
// 32-bit float or string). A get returns the caller's default when the key is absent or holds
// a value of another type; a set replaces whatever the key held, type included. Stores are
// used from the main thread only.
//
// A set returns true once the value is durable (in a persistent store). It returns false when
// it could not be stored there; the value is then still kept for the rest of the run, so play
// goes on from it, but it will not survive a restart. The result is [[nodiscard]]: a caller
// that must not go on from an unsaved value has to see the failure.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One value of a batch of sets.
struct PreferenceWrite {
  std::string_view key;
  std::variant<std::int32_t, float, std::string_view> value;
};

class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;

  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;

  // Stores every value of the batch or none of them: values that belong together (a level and
  // its price) never reach the disk one without the other.
  [[nodiscard]] virtual bool SetAll(std::span<const PreferenceWrite> writes) = 0;
  [[nodiscard]] bool SetAll(std::initializer_list<PreferenceWrite> writes) {
    return SetAll(std::span<const PreferenceWrite>(writes.begin(), writes.size()));
  }

  [[nodiscard]] bool SetInt(std::string_view key, std::int32_t value) { return SetAll({{key, value}}); }
  [[nodiscard]] bool SetFloat(std::string_view key, float value) { return SetAll({{key, value}}); }
  [[nodiscard]] bool SetString(std::string_view key, std::string_view value) { return SetAll({{key, value}}); }

  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
};

}  // namespace engine
