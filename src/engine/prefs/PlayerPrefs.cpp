// The process-wide active store; always non-null, so PlayerPrefs calls never need a check.
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {
// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds a store.
std::unique_ptr<IPreferenceStore>& Active() {
  static std::unique_ptr<IPreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
  return store;
}
std::uint64_t g_generation = 0;
}  // namespace

// The assignment destroys the previous store, so a reference obtained earlier from Store() dangles
// afterwards. The counter rises even when nullptr installs a fresh memory store, since its values
// are gone for a cache as well.
void PlayerPrefs::SetStore(std::unique_ptr<IPreferenceStore> store) {
  Active() = store != nullptr ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
  ++g_generation;
}

std::uint64_t PlayerPrefs::StoreGeneration() { return g_generation; }

// Hold the result only until the next SetStore.
IPreferenceStore& PlayerPrefs::Store() { return *Active(); }

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

// The interface turns a single set into a batch of one, so this and SetAll reach the same virtual
// write in the active store.
bool PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { return Store().SetInt(key, value); }
bool PlayerPrefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool PlayerPrefs::SetAll(std::initializer_list<PreferenceWrite> writes) { return Store().SetAll(writes); }

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace engine
