#pragma once
// A preference store that lives in memory only: for tests and for runs that have no usable
// storage. Same typing rules as the persistent store; nothing survives the object.
#include <map>
#include <string>
#include <variant>

#include "engine/prefs/IPreferenceStore.h"

namespace engine {

class MemoryPreferenceStore final : public IPreferenceStore {
 public:
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;

  using IPreferenceStore::SetAll;
  [[nodiscard]] bool SetAll(std::span<const PreferenceWrite> writes) override;

  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  template <class T>
  const T* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> _values;
};

}  // namespace engine
