// Values kept in an ordered map of tagged values; a get checks the tag, so another type reads as the default.
#include "engine/prefs/MemoryPreferenceStore.h"

#include <type_traits>

namespace engine {

// Gives nullptr both for an absent key and for a value of another type, so the getters need one
// check for their default. The pointer refers into the map and must not be kept past a Put or
// delete of that key.
template <class T>
const T* MemoryPreferenceStore::Find(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Searching by view first means a key string is built only for a new entry. Assigning to an
// existing entry replaces its type too: an int key set to a string then reads as the default
// through GetInt.
void MemoryPreferenceStore::Put(std::string_view key, Value value) {
  auto it = _values.find(key);
  if (it == _values.end()) {
    _values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

std::int32_t MemoryPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  const auto* value = Find<std::int32_t>(key);
  return value != nullptr ? *value : defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  const auto* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

// Writes go in batch order, so the last one wins when a key repeats.
bool MemoryPreferenceStore::SetAll(std::span<const PreferenceWrite> writes) {
  for (const PreferenceWrite& write : writes) {
    std::visit(
        [&](const auto& value) {
          // A view does not own its text, so the characters are copied into the map.
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>) {
            Put(write.key, std::string(value));
          } else {
            Put(write.key, value);
          }
        },
        write.value);
  }
  return true;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) { return _values.find(key) != _values.end(); }

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
}

void MemoryPreferenceStore::DeleteAll() { _values.clear(); }

}  // namespace engine
